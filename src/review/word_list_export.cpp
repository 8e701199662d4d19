/*
 * Builds the export text in one pass per list, in index order; both overloads pass each word to a
 * shared line builder, the only place where the target matters.
 */
#include "review/word_list_export.h"

namespace tivrel::word_list_export {

namespace {

void AppendLine(std::u16string& aText, const std::u16string& aWord, const TUnknownWord* aCounted, TTarget aTarget) {
    aText += aWord;
    if (aTarget == TTarget::Excel) {
        aText += u'\t';
        // A null aCounted writes 0, so the spreadsheet's second column is filled on each line.
        const std::string count = std::to_string(aCounted != nullptr ? aCounted->Data().size() : 0);
        aText.append(count.begin(), count.end());
    }
    aText += u"\r\n";
}

}  // namespace

std::u16string ExportText(const TUnknownWordSortedList& aWords, TTarget aTarget) {
    std::u16string text;
    for (int i = 0; i < aWords.Count(); ++i) AppendLine(text, aWords[i]->Text(), aWords[i], aTarget);
    return text;
}

std::u16string ExportText(const TExcludedList& aExcluded, TTarget aTarget) {
    std::u16string text;
    for (int i = 0; i < aExcluded.Count(); ++i) AppendLine(text, aExcluded[i].Text, aExcluded[i].Word, aTarget);
    return text;
}

}  // namespace tivrel::word_list_export
