// Invariants that hold for any text: the tokens cover the text in order
// without gap or overlap, each at least one code unit long, white-space
// tokens hold only white space and word-like tokens none. Checked over
// random strings, hostile megabyte texts and, when built, a real corpus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <tuple>

#include "platform/system.h"
#include "segment/char_classes.h"
#include "segment/delimiters.h"
#include "segment/special_token.h"
#include "segment/rtf_escapes.h"
#include "token_helpers.h"

namespace tivrel::segment {
namespace {

using testing::U;

// At most 200 code units are shown, so a failure on a megabyte text stays readable; a text of
// exactly 200 gets no dots.
std::string Excerpt(std::u16string_view aText) {
    return testing::A(aText.substr(0, 200)) + (aText.size() > 200 ? "..." : "");
}

// Empty when the invariants hold, else what broke.
std::string InvariantFailure(std::u16string_view aText, TOptions aOptions, const TQmLSpecialWordList* aSpecials) {
    const TQmLWordList list(aText, aOptions, aSpecials);
    // The class checks read what the tokenizer scanned: the cleaned copy when the options ask for
    // cleaning. Token positions are used on this copy unchanged, which relies on cleaning keeping
    // every code unit at its place.
    const std::u16string scanned = WantsRTFCleaning(aText, aOptions) ? CleanRTFEscapes(aText) : std::u16string(aText);
    std::int64_t pos = 0;
    for (std::size_t i = 0; i < list.Words().size(); ++i) {
        const TQmLWord& w = list.Words()[i];
        const std::string where = "token " + std::to_string(i) + " at " + std::to_string(w.FPos);
        // pos is where the previous token ended, so this one comparison catches both a gap and an
        // overlap. Tokens (0,3), (3,1), (4,2) move pos through 0, 3, 4 and 6.
        if (w.FPos != pos) return where + ": expected position " + std::to_string(pos);
        if (w.FLen < 1) return where + ": length " + std::to_string(w.FLen);
        if (w.FClass > TQmLWord::wcOther) return where + ": class " + std::to_string(w.FClass);
        // This has to come before the text is taken: substr cuts a range that is too long without
        // complaint, which would hide the error.
        if (w.End() > static_cast<std::int64_t>(aText.size())) return where + ": past the end";
        const std::u16string_view text = std::u16string_view(scanned).substr(static_cast<std::size_t>(w.FPos),
                                                                            static_cast<std::size_t>(w.FLen));
        for (char16_t c : text) {
            const bool white = IsWhiteSpaceChar(c);
            if (w.FClass == TQmLWord::wcWhiteSpace && !white) return where + ": non-white character in white space";
            // White space is tolerated in tags, which may have blanks between attributes, and in
            // tokens of class wcOther. In the remaining classes it means a cut was missed.
            if (white && w.FClass != TQmLWord::wcWhiteSpace && w.FClass != TQmLWord::wcTag &&
                w.FClass != TQmLWord::wcOther)
                return where + ": white space inside a " + testing::A(w.ClassAsString());
        }
        pos = w.End();
    }
    // Catches a tail that no token covers, and also an empty list for a text that is not empty. An
    // empty text with no tokens passes.
    if (pos != static_cast<std::int64_t>(aText.size())) return "tokens end at " + std::to_string(pos);
    return {};
}

// The entries share beginnings (New, New York, New York City), cut into tag openings (ab <ut,
// AT<b), or consist of punctuation and blanks, so that they compete with the tokenizer's other
// rules. The last entry is a backslash followed by the letter n, not a line feed.
TQmLSpecialWordList TestSpecials() {
    return testing::SpecialsFrom(
        "New York\tCity\nNew York City\tCity\nNew\n3M\nx\nab <ut\nAT<b\n<ut>\n\u0411\u0435\u043E\u0433\u0440\u0430\u0434\t"
        "City\n\u0415\u0432\u0440\u043E\u043F\u0441\u043A\u0430 \u0443\u043D\u0438\u0458\u0430\n. .\n'\n\\n\n");
}

TEST(Invariants, RandomStrings) {
    const std::vector<std::u16string> pieces = {
        u"a", u"\u0411", u"\u0436", u"Z", u"1", u"0", u"9", u".", u",", u"-", u"'", u"\u2019", u"(", u")", u"[",
        u"]", u"<", u">", u"/", u":", u"@", u"&", u"#", u";", u"\"", u"\u00AB", u"\u00BB", u"_", u"\u00B7", u"*",
        u"+", u"=", u"%", u"?", u"!", u" ", u"  ", u"\t", u"\n", u"\\", u"n", u"t", u"r", u"x", u"<ut>", u"</ut>",
        u"<b>", u"</b>", u"<a href='", u"http://", u"www.", u"&amp;", u"&#x", u"...", std::u16string(1, u'\0'),
        std::u16string(1, char16_t(0xD800)), std::u16string(1, char16_t(0xDC00)), u"\U0001F600", u"\u00A0",
        u"\u2028", u"\u0301", u"New York", u"NEW", u"e", u"E", u"0x", u"\u0415\u0432\u0440\u043E\u043F\u0441\u043A\u0430 ",
    };
    const TQmLSpecialWordList specials = TestSpecials();
    // The fixed seed and the plain remainders, in place of a library distribution, give the same
    // texts on every run. Adding a piece or another draw changes all the texts after it.
    std::mt19937 random(20240611);
    for (int round = 0; round < 20000; ++round) {
        std::u16string text;
        const int count = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
        // The values 0 to 7 cover every combination of the three lowest option bits.
        const auto options = static_cast<TOptions>(random() % 8);
        const TQmLSpecialWordList* list = random() % 2 == 0 ? &specials : nullptr;
        const std::string failure = InvariantFailure(text, options, list);
        ASSERT_EQ(failure, "") << "options " << int(options) << (list ? " with" : " without") << " specials, text "
                               << Excerpt(text);
    }
}

// Empty when every word-like token carries the class and flags that
// classifying it on its own gives (the splitting passes answer long tokens
// from remembered suffix scans; they must agree with a fresh scan).
std::string ClassificationFailure(std::u16string_view aText, TOptions aOptions) {
    const TQmLWordList list(aText, aOptions, nullptr);
    for (const TQmLWord& w : list.Words()) {
        // In a wcOther token the flags hold a kind, compared here as a range, so the kinds from
        // okIPv4 to okXMLEntity must stay consecutive.
        const bool otherKind = w.FClass == TQmLWord::wcOther && w.FFlags >= okIPv4 && w.FFlags <= okXMLEntity;
        const bool number = w.FClass == TQmLWord::wcNumber && w.FFlags != 0;  // re-classified numbers lose flags
        if (w.FClass != TQmLWord::wcWord && !otherKind && !number) continue;
        // Starts as a plain word over the same range; SetFlags then decides class and flags from
        // that range, without the neighbouring tokens or the remembered scans.
        TQmLWord fresh(w.FPos, w.FLen, TQmLWord::wcWord);
        fresh.SetFlags(aText, aOptions);
        // For words these two bits are left out of the comparison. The abbreviation mark, for one,
        // goes with a full stop joined on after the splitting, which a token classified alone
        // knows nothing about. Numbers and other kinds are compared on all sixteen bits.
        const std::uint16_t passBits = wfAbbreviation | wfUpperApostrophed;
        const std::uint16_t mask = w.FClass == TQmLWord::wcWord ? static_cast<std::uint16_t>(~passBits) : 0xFFFF;
        if (fresh.FClass != w.FClass || (fresh.FFlags & mask) != (w.FFlags & mask))
            return "token at " + std::to_string(w.FPos) + " \"" + testing::A(w.TextIn(aText)) + "\": " +
                   testing::A(w.ClassAsString()) + "|" + testing::A(w.FlagsAsString()) + ", alone " +
                   testing::A(fresh.ClassAsString()) + "|" + testing::A(fresh.FlagsAsString());
    }
    return {};
}

TEST(Invariants, LongTokensClassifiedAsAlone) {
    const std::vector<std::u16string> pieces = {
        u"a", u"B", u"\u0436", u"1", u"25", u"0x1F", u".", u",", u"-", u"'", u"(", u")", u"/", u":", u"@", u"&",
        u"#", u";", u"*", u"+", u"=", u"%", u"?", u"_", u"e", u"E", u"x", u"<", u">", u"http://", u"www.", u"&amp;",
        u"a@b.c", u"1.2.3.4", u"..."};
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        std::u16string text;
        const int count = 8 + static_cast<int>(random() % 40);  // long enough for the remembered scans
        for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
        const auto options = static_cast<TOptions>(random() % 2 == 0 ? 0 : opNonBreakableApostrophes);
        ASSERT_EQ(ClassificationFailure(text, options), "") << "options " << int(options) << ", text " << Excerpt(text);
    }
}

// The splitting passes written out plainly: every pass visits every token
// from k to the end, with no shortcut. The tokenizer must cut the same way.
class TPlainSplitter {
public:
    // Keeps a view of the text and a reference to the list, so both must outlive the splitter.
    TPlainSplitter(std::u16string_view aText, const TQmLWordList& aOwner) : text_(aText), owner_(aOwner) {}
    std::vector<TQmLWord> words;

    // Inserts the token and runs five passes from it to the end of words. A pass that cuts a token
    // hands the new piece back to Add, directly or through Split, so each piece has been through
    // all the passes before the outer loop goes on. The loops use indices and read words.size()
    // afresh because these nested calls grow the vector.
    void Add(TQmLWord aWord, std::size_t aIndex) {
        // Classifying comes first because Breakable, asked below, depends on the class.
        aWord.SetFlags(text_, owner_.FOptions);
        const std::size_t k = std::min(aIndex, words.size());
        words.insert(words.begin() + static_cast<std::ptrdiff_t>(k), aWord);
        if (!words[k].Breakable()) return;
        for (std::size_t i = k; i < words.size(); ++i) {  // special token at the start
            if (!words[i].Breakable()) continue;
            const auto [s, e] = Range(words[i]);
            TWordClass cls = TQmLWord::wcWord;
            std::uint16_t flags = 0;
            const char16_t* r = ScanSpecialToken(s, e, cls, owner_.FOptions, flags);
            // A cut needs a proper beginning: r == s means no special token was found, and r == e
            // would leave an empty rest.
            if (r > s && r < e) Split(i, r - s);
        }
        for (std::size_t i = k; i < words.size(); ++i) {  // enclosing delimiters
            if (!words[i].Breakable() || words[i].FLen <= 2) continue;
            const auto [s, e] = Range(words[i]);
            std::int32_t length = 0;
            if (!FindDelimiterPair(s, e, length)) continue;
            // Both pieces are worked out before the opening token is shortened, since they need
            // its old length. For (abc) at position 0 with length 1, the closing is (4,1), the
            // inside (1,3) and the opening becomes (0,1). The inside is never empty, because texts
            // of four units or fewer do not match and a delimiter has at most two.
            const TQmLWord closing(words[i].End() - length, length, TQmLWord::wcWord);
            const TQmLWord inside(words[i].FPos + length, words[i].FLen - 2 * length, TQmLWord::wcWord);
            words[i].FLen = length;
            words[i].SetFlags(text_, owner_.FOptions);
            // The closing goes in first and the inside then takes the same index, pushing it
            // right, which gives the order opening, inside, closing.
            Add(closing, i + 1);
            Add(inside, i + 1);
        }
        for (std::size_t i = k; i < words.size(); ++i) {  // special token after leading break characters
            if (!words[i].Breakable()) continue;
            const auto [s, e] = Range(words[i]);
            // Steps over leading break characters and tries a special token after each one.
            // Stopping at e - 1 leaves at least one unit to scan. If the first hit is at offset 2,
            // both break characters stay together in the left piece until the next pass separates
            // them.
            for (const char16_t* j = s; j < e - 1 && IsBreakChar(*j);) {
                ++j;
                TWordClass cls = TQmLWord::wcWord;
                std::uint16_t flags = 0;
                if (ScanSpecialToken(j, e, cls, owner_.FOptions, flags) != j) {
                    Split(i, j - s);
                    break;
                }
            }
        }
        // Relies on a lone break character not being Breakable; otherwise offset 1 would leave a
        // rest of length 0.
        for (std::size_t i = k; i < words.size(); ++i)  // leading break character
            if (words[i].Breakable() && IsBreakChar(*Range(words[i]).first)) Split(i, 1);
        for (std::size_t i = k; i < words.size(); ++i) {  // first break character
            if (!words[i].Breakable()) continue;
            const auto [s, e] = Range(words[i]);
            // Starts at the second unit because the pass before has already cut off a leading
            // break character.
            for (const char16_t* j = s + 1; j < e; ++j)
                if (IsBreakChar(*j)) {
                    Split(i, j - s);
                    // s and e describe the token before the cut, so the search must end here; the
                    // rest has already been through the passes inside Split.
                    break;
                }
        }
    }

private:
    std::pair<const char16_t*, const char16_t*> Range(const TQmLWord& aWord) const {
        const char16_t* s = text_.data() + aWord.FPos;
        return {s, s + aWord.FLen};
    }
    // Cuts a token in two at aOffset, which must lie strictly inside it. A token at 10 of length 5
    // cut at 2 becomes (10,2) and (12,3).
    void Split(std::size_t aIndex, std::ptrdiff_t aOffset) {
        TQmLWord& token = words[aIndex];
        const auto offset = static_cast<std::int32_t>(aOffset);
        const TQmLWord rest(token.FPos + offset, token.FLen - offset, TQmLWord::wcWord);
        token.FLen = offset;
        // The left part must be finished before Add runs, because inserting into words can move
        // its storage and leave the reference token dangling.
        token.SetFlags(text_, owner_.FOptions);
        Add(rest, aIndex + 1);
    }

    std::u16string_view text_;
    const TQmLWordList& owner_;
};

TEST(Invariants, SplitsAsThePlainPassesDo) {
    // No piece holds white space or "<", so the text can be given to the plain splitter as one
    // word, with no white-space tokens or tags to separate first.
    const std::vector<std::u16string> pieces = {
        u"a", u"B", u"\u0436", u"1", u"25", u"300", u"0x1F", u".", u",", u"-", u"'", u"(", u")", u"[", u"]", u"{",
        u"\"", u"/", u":", u"@", u"&", u"#", u";", u"*", u"+", u"=", u"%", u"?", u"_", u"e", u"x", u">", u"\u00AB",
        u"\u00BB", u"http://", u"www.", u"&amp;", u"a@b.c", u"1.2.3.4", u"...", u"(*", u"*)", u"$"};
    std::mt19937 random(11);
    for (int round = 0; round < 20000; ++round) {
        std::u16string text;
        const int count = 1 + static_cast<int>(random() % 30);
        for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
        text += u'z';  // no final punctuation to split off
        // No options and no special words, since the plain splitter does not look for special
        // words.
        const TQmLWordList list(text, 0, nullptr);
        TPlainSplitter plain(text, list);
        plain.Add(TQmLWord(0, static_cast<std::int32_t>(text.size()), TQmLWord::wcWord), 0);
        // Boundaries, with the full stops that abbreviations absorbed cut off again.
        std::vector<std::pair<std::int32_t, std::int32_t>> expected, actual;
        for (const TQmLWord& w : plain.words) expected.emplace_back(w.FPos, w.FLen);
        for (const TQmLWord& w : list.Words()) {
            // A joined word may have become a number or a host name; it keeps the mark.
            const bool joined = w.FClass == TQmLWord::wcWord || w.FClass == TQmLWord::wcNumber ||
                                w.FClass == TQmLWord::wcOther;
            if (joined && (w.FFlags & wfAbbreviation) != 0) {
                // The absorbed full stop is the last unit: a marked token (4,3) is compared as
                // (4,2) and (6,1).
                actual.emplace_back(w.FPos, w.FLen - 1);
                actual.emplace_back(w.End() - 1, 1);
            } else {
                actual.emplace_back(w.FPos, w.FLen);
            }
        }
        ASSERT_EQ(actual, expected) << Excerpt(text);
    }
}

// Appends whole pieces until aLength is reached, so the result can run over by less than one
// piece: three units repeated to 1048576 give 1048578. The piece must not be empty, or the loop
// would not end.
std::u16string Repeat(std::u16string_view aPiece, std::size_t aLength) {
    std::u16string text;
    text.reserve(aLength + aPiece.size());
    while (text.size() < aLength) text += aPiece;
    return text;
}

TEST(Invariants, HostileMegabyteTexts) {
    constexpr std::size_t kMegabyte = 1 << 20;
    // Each piece opens, or nearly completes, something at a great many positions. Code that
    // searched to the end of the text from each of them would need around 10^12 steps, so the test
    // would seem to hang. The pair of surrogates is in reverse order: repeated, it forms valid
    // pairs shifted by one, with a lone surrogate at either end of the text.
    const std::u16string pieces[] = {
        u"a-",
        u"!",
        u"<a b='",
        u"&#x",
        u"&",
        std::u16string(1, char16_t(0xD800)),
        std::u16string{char16_t(0xDC00), char16_t(0xD800)},
        std::u16string{u'a', u'\0'},
        u"1.1.1.1.",
        u"http://a/",
        u"((((((((a@b.c>",
        u"'a",
        u"(",
        u"\\n",
        u"\u041E\u0432\u043E \u0458\u0435 \u0440\u0435\u0447\u0435\u043D\u0438\u0446\u0430. ",
    };
    const TQmLSpecialWordList specials = TestSpecials();
    for (const std::u16string& piece : pieces) {
        const std::u16string text = Repeat(piece, kMegabyte);
        SCOPED_TRACE(Excerpt(piece));
        EXPECT_EQ(InvariantFailure(text, opNonBreakableApostrophes | opCleanAllRTFEscapedChars, &specials), "");
    }
    // Unterminated constructs that run to the end of the text.
    for (const char16_t* head : {u"<ut>", u"<a b=\"", u"&#", u"x<ut>"}) {
        // The repeated words contain no quote, semicolon or angle bracket, so nothing ever closes
        // the head.
        const std::u16string text = head + Repeat(u"abc def ", kMegabyte);
        SCOPED_TRACE(Excerpt(head));
        EXPECT_EQ(InvariantFailure(text, 0, &specials), "");
    }
}

// Position, length, class and flags of every token.
std::vector<std::tuple<std::int32_t, std::int32_t, int, std::uint16_t, std::uint16_t>> Tokens(
    const TQmLWordList& aList) {
    std::vector<std::tuple<std::int32_t, std::int32_t, int, std::uint16_t, std::uint16_t>> out;
    for (const TQmLWord& w : aList.Words()) out.emplace_back(w.FPos, w.FLen, w.FClass, w.FFlags, w.FExtraFlags);
    return out;
}

// The translations of the installed Serbian message catalogues, one text per
// NUL-separated record (built by make-corpus); skipped when not built. The
// special words are also given as a list that is searched whole (its
// entries added in order, never sorted by itself): the tokens must not
// change.
TEST(Invariants, RealCorpus) {
    const char* corpus = std::getenv("TIVREL_SEGMENT_CORPUS");
    if (corpus == nullptr || !platform::FileExists(U(corpus))) GTEST_SKIP() << "no corpus built";
    const std::optional<std::string> bytes = platform::ReadFileBytes(U(corpus));
    ASSERT_TRUE(bytes.has_value());
    TQmLSpecialWordList specials;
    // Without this variable both lists stay empty, and the corpus is still checked for the
    // invariants.
    if (const char* file = std::getenv("TIVREL_SPECIAL_WORDS")) specials.LoadFromFile(U(file), false);
    TQmLSpecialWordList searchedWhole;
    for (std::int32_t i = 0; i < specials.Count(); ++i)
        searchedWhole.Add(std::make_unique<TQmLSpecialWord>(specials[i]));
    std::size_t texts = 0;
    std::string_view rest = *bytes;
    while (!rest.empty()) {
        // For "ab", NUL, "cd" the first round takes "ab"; the second finds no NUL, takes "cd" and
        // empties rest. A NUL at the very end adds no extra text, while two in a row give an empty
        // one, which is checked and counted too.
        const std::size_t end = rest.find('\0');
        const std::u16string text = U(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        ++texts;
        // None and all of the three lowest option bits.
        for (TOptions options : {TOptions{0}, TOptions{7}}) {
            const std::string failure = InvariantFailure(text, options, &specials);
            ASSERT_EQ(failure, "") << "options " << int(options) << ", text " << Excerpt(text);
            ASSERT_EQ(Tokens(TQmLWordList(text, options, &specials)),
                      Tokens(TQmLWordList(text, options, &searchedWhole)))
                << "options " << int(options) << ", text " << Excerpt(text);
        }
    }
    // Keeps a corpus that was cut short or not separated into records from passing after a handful
    // of checks.
    EXPECT_GT(texts, 100u);
}

}  // namespace
}  // namespace tivrel::segment
