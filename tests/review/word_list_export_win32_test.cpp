// The export commands in the review dialog: the clipboard read back after
// each, and Word and Excel played by the stand-in automation server
// (automation_stand_in_win32.cpp), registered for the current user while a
// test needs it.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "automation_stand_in.h"
#include "platform/notifier.h"
#include "progress/progress_global.h"
#include "review/review_actions.h"
#include "review/speller_confirm_dialog.h"
#include "review/win32/clipboard_text.h"
#include "review/win32/review_control_ids.h"
#include "review_fixture.h"
#include "ui/win32/window_kit.h"

namespace tivrel {
namespace {

using namespace review_actions;
using namespace review_controls;
using testing::FakeSpeller;
using testing::Segments;

struct RecordingNotifier : platform::Notifier {
    std::vector<std::u16string> Texts;
    std::vector<std::u16string> Captions;
    std::vector<Kind> Kinds;
    void Show(std::u16string_view aText, std::u16string_view aCaption, Kind aKind) override {
        Texts.emplace_back(aText);
        Captions.emplace_back(aCaption);
        Kinds.push_back(aKind);
    }
};

// GetTempPathW ends its result with a backslash, so the name can follow directly.
std::wstring TempPath(const wchar_t* aName) {
    wchar_t folder[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + aName;
}

std::wstring BesideThisProgram(const wchar_t* aName) {
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // Keeps the last separator. Without one, npos + 1 wraps to 0 and the name stands alone.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + aName;
}

// Creates the key with any missing parents and writes one string value; a null aName writes the
// key's default value, which is where COM looks for class ids and server paths.
bool SetValue(HKEY aRoot, const std::wstring& aKey, const wchar_t* aName, const std::wstring& aValue) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(aRoot, aKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    // The size is in bytes and counts the terminating null, as REG_SZ requires.
    const LONG set = RegSetValueExW(key, aName, 0, REG_SZ, reinterpret_cast<const BYTE*>(aValue.c_str()),
                                    static_cast<DWORD>((aValue.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return set == ERROR_SUCCESS;
}

// The stand-in registered as both applications while it lives: for the
// current user, or where this system's COM looks when it ignores that (the
// test prefix's machine-wide classes).
class TStandInRegistration {
public:
    TStandInRegistration() {
        for (const auto& [root, key] : {std::pair{HKEY_CURRENT_USER, L"Software\\Classes\\"}, std::pair{HKEY_CLASSES_ROOT, L""}}) {
            FRoot = root;
            FKey = key;
            CLSID found{};
            if (Register() && SUCCEEDED(CLSIDFromProgID(L"Word.Application", &found)) &&
                IsEqualCLSID(found, testing::kStandInWordClass))
                return;
            // Clears what this attempt wrote, also when it stopped half way, before the next root
            // is tried.
            Unregister();
        }
        // A null root means nothing is registered: Registered() says so and the destructor leaves
        // the registry alone.
        FRoot = nullptr;
    }
    ~TStandInRegistration() {
        if (FRoot != nullptr) Unregister();
    }
    TStandInRegistration(const TStandInRegistration&) = delete;
    TStandInRegistration& operator=(const TStandInRegistration&) = delete;
    bool Registered() const { return FRoot != nullptr; }

private:
    // Both classes go through the same three values: ProgID to class id, class id to DLL, and the
    // threading model. After the first failure the && chain writes nothing more.
    bool Register() const {
        const std::wstring server = BesideThisProgram(L"automation_stand_in.dll");
        bool registered = true;
        for (const auto& [progId, classId] : kClasses) {
            const std::wstring inproc = FKey + L"CLSID\\" + classId + L"\\InprocServer32";
            registered = registered && SetValue(FRoot, FKey + progId + L"\\CLSID", nullptr, classId) &&
                         SetValue(FRoot, inproc, nullptr, server) &&
                         SetValue(FRoot, inproc, L"ThreadingModel", L"Apartment");
        }
        return registered;
    }
    // Results are ignored because some keys may be absent after a partial Register.
    void Unregister() const {
        for (const auto& [progId, classId] : kClasses) {
            RegDeleteTreeW(FRoot, (FKey + progId).c_str());
            RegDeleteTreeW(FRoot, (FKey + L"CLSID\\" + classId).c_str());
        }
    }

    static inline const std::pair<std::wstring, std::wstring> kClasses[] = {
        {L"Word.Application", testing::kStandInWordClassText},
        {L"Excel.Application", testing::kStandInExcelClassText}};
    HKEY FRoot = nullptr;
    // Either empty or ending in a backslash, so key names are appended to it without a separator.
    std::wstring FKey;
};

// Another program holding the clipboard open, from its own thread, until it
// is released (or for aHoldMs).
class TClipboardHolder {
public:
    // Returns only after the thread has tried to open the clipboard, so a command sent next meets
    // it already held. Both events are manual-reset and stay set once signalled.
    explicit TClipboardHolder(DWORD aHoldMs = INFINITE)
        : FOpened(CreateEventW(nullptr, TRUE, FALSE, nullptr)), FRelease(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        // Opening and closing happen on this one thread, because Windows lets only the thread that
        // opened the clipboard close it.
        FThread = std::thread([this, aHoldMs] {
            const bool opened = OpenClipboard(nullptr) != FALSE;
            SetEvent(FOpened);
            // Ends at Release or after aHoldMs, whichever comes first.
            WaitForSingleObject(FRelease, aHoldMs);
            if (opened) CloseClipboard();
        });
        WaitForSingleObject(FOpened, INFINITE);
    }
    // The thread must be joined before its event handles are closed, since it waits on one of
    // them.
    ~TClipboardHolder() {
        Release();
        CloseHandle(FOpened);
        CloseHandle(FRelease);
    }
    TClipboardHolder(const TClipboardHolder&) = delete;
    TClipboardHolder& operator=(const TClipboardHolder&) = delete;
    // Can be called again: setting a set event changes nothing, and a joined thread is no longer
    // joinable.
    void Release() {
        SetEvent(FRelease);
        if (FThread.joinable()) FThread.join();
    }

private:
    HANDLE FOpened;
    HANDLE FRelease;
    std::thread FThread;
};

using TScript = std::function<void(HWND aForm)>;

// The timer id is the address of the script, which is how the script gets here without a global.
void CALLBACK RunScript(HWND aForm, UINT, UINT_PTR aScript, DWORD) {
    // Killed first, as a timer repeats and would start the script again if a command pumps
    // messages.
    KillTimer(aForm, aScript);
    (*reinterpret_cast<TScript*>(aScript))(aForm);
    // Posted, not sent, so the dialog closes after this callback has returned. A failed ASSERT
    // leaves only the script's lambda, so Cancel is still posted and the test cannot hang on an
    // open dialog.
    PostMessageW(aForm, WM_COMMAND, MAKEWPARAM(idCancel, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(aForm, idCancel)));
}

const std::wstring kWord = L"Word.Application";
const std::wstring kDocument = kWord + L".Documents.Add()";
// The full sequence of a successful run. These lists are built from the strings above them, so the
// strings must stay defined first.
const std::vector<std::wstring> kWordCalls = {
    L"new " + kWord,        kWord + L".Documents",          kDocument,
    kDocument + L".Activate()", kDocument + L".Content", kDocument + L".Content.Paste()",
    kDocument + L".Saved := true", kWord + L".Visible := true",
};
const std::wstring kExcel = L"Excel.Application";
const std::wstring kBook = kExcel + L".WorkBooks.Add()";
const std::wstring kSheet = kBook + L".WorkSheets[1]";
const std::wstring kCell11 = kSheet + L".Cells[1,1]", kCell12 = kSheet + L".Cells[1,2]",
                   kCell21 = kSheet + L".Cells[2,1]";
// Headings go into row 1 and the text is pasted at row 2, column 1. That cell is fetched and
// selected twice, before the paste and again at the end. Saved is set before the window is made
// visible.
const std::vector<std::wstring> kExcelCalls = {
    L"new " + kExcel, kExcel + L".WorkBooks", kBook, kBook + L".Activate()", kSheet, kSheet + L".Activate()",
    kCell11, kCell11 + L".Font", kCell11 + L".Font.Bold := true", kCell11 + L".Value := \"Word\"",
    kCell12, kCell12 + L".Font", kCell12 + L".Font.Bold := true", kCell12 + L".Value := \"Count\"",
    kCell21, kCell21 + L".Select()", kSheet + L".Paste()", kSheet + L".Cells", kSheet + L".Cells.AutoFilter()",
    kSheet + L".Columns[1]", kSheet + L".Columns[1].AutoFit()", kSheet + L".Columns[2]",
    kSheet + L".Columns[2].AutoFit()", kCell21, kCell21 + L".Select()", kBook + L".Saved := true",
    kExcel + L".Visible := true", kExcel + L".HWnd",
};

// nato three times, Beograd and Ниш once each; the word list shows them by count.
const std::u16string kWordListText = u"nato\r\nBeograd\r\nНиш\r\n";
// The same rows with a tab and the count, as the Excel command puts them on the clipboard.
const std::u16string kWordListExcelText = u"nato\t3\r\nBeograd\t1\r\nНиш\t1\r\n";

class WordListExportDialogTest : public ::testing::Test {
protected:
    // The log is deleted because an earlier run may have left one. The server is an in-process
    // one, so variables set here are set in the process it runs in. The text "before" lets a test
    // tell an untouched clipboard from a written one.
    void SetUp() override {
        DeleteFileW(FLog.c_str());
        SetEnvironmentVariableW(L"TIVREL_STAND_IN_LOG", FLog.c_str());
        SetEnvironmentVariableW(L"TIVREL_STAND_IN_FAIL", nullptr);
        dialog.Model().SetNotifier(notifier);
        ASSERT_TRUE(clipboard_text::Put(nullptr, u"before"));
    }
    void TearDown() override {
        SetEnvironmentVariableW(L"TIVREL_STAND_IN_LOG", nullptr);
        SetEnvironmentVariableW(L"TIVREL_STAND_IN_FAIL", nullptr);
        DeleteFileW(FLog.c_str());
        FreeProgressWindow();
    }

    // The review with the script run once the window is up; Cancel after it.
    void Run(TScript aScript) {
        // The timer carries the address of the parameter aScript, which stays valid because
        // dialog.Run does not return until the dialog has ended.
        SetTimer(static_cast<HWND>(dialog.Handle()), reinterpret_cast<UINT_PTR>(&aScript), 0, RunScript);
        TUnknownWordList confirmed, discarded;
        TReviewOptions options;
        dialog.Run(options, segments, confirmed, discarded, speller);
    }
    // SendMessageW to a window of the same thread returns after the command is handled, so a
    // script can check the result on its next line.
    static void Send(HWND aForm, int aCommand) { SendMessageW(aForm, WM_COMMAND, static_cast<WPARAM>(aCommand), 0); }
    static int Rows(HWND aForm) {
        return static_cast<int>(SendMessageW(GetDlgItem(aForm, idWordListView), LVM_GETITEMCOUNT, 0, 0));
    }

    // The calls the stand-in recorded, one a line.
    std::vector<std::wstring> Calls() const {
        std::vector<std::wstring> calls;
        FILE* file = _wfopen(FLog.c_str(), L"rb");
        // No file means that no call was logged, so the result is empty, not an error.
        if (file == nullptr) return calls;
        std::string bytes;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), file)) > 0;) bytes.append(buffer, n);
        std::fclose(file);
        std::wstring line;
        // Only text ending in a newline counts as a call; a tail without one is dropped.
        for (std::size_t start = 0, end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
            // The first conversion only measures; the second fills the line sized from it.
            const int size = MultiByteToWideChar(CP_UTF8, 0, bytes.data() + start, static_cast<int>(end - start), nullptr, 0);
            line.assign(static_cast<std::size_t>(size), L'\0');
            MultiByteToWideChar(CP_UTF8, 0, bytes.data() + start, static_cast<int>(end - start), line.data(), size);
            calls.push_back(line);
        }
        return calls;
    }

    std::wstring FLog = TempPath(L"tivrel_stand_in_calls.txt");
    std::shared_ptr<FakeSpeller> speller = std::make_shared<FakeSpeller>();
    TSegmentDataList segments = Segments({u"nato Beograd nato", u"nato Ниш"});
    // Declared before the dialog, whose model is given it, and so destroyed after it.
    RecordingNotifier notifier;
    TSpellerConfirmDialog dialog;
};

TEST_F(WordListExportDialogTest, CopyPutsEitherListOnTheClipboardAndAnEmptyListDoesNothing) {
    Run([this](HWND form) {
        // Nothing excluded yet: its commands do nothing at all.
        for (int command : {cmAcceptCopy, cmAcceptOpenMSWord, cmAcceptOpenMSExcel}) Send(form, command);
        EXPECT_EQ(clipboard_text::Get(), u"before");
        Send(form, cmDiscardCopy);
        EXPECT_EQ(clipboard_text::Get(), kWordListText);
        // The excluded list in its own (alphabetical) order, not the word list's.
        Send(form, cmDiscardAll);
        Send(form, cmAcceptCopy);
        EXPECT_EQ(clipboard_text::Get(), u"Beograd\r\nnato\r\nНиш\r\n");
        // The word list is empty now, so its commands must leave the excluded list's text in
        // place.
        for (int command : {cmDiscardCopy, cmDiscardOpenMSWord, cmDiscardOpenMSExcel}) Send(form, command);
        EXPECT_EQ(clipboard_text::Get(), u"Beograd\r\nnato\r\nНиш\r\n");
    });
    EXPECT_TRUE(notifier.Texts.empty());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(WordListExportDialogTest, ClipboardHeldByAnotherProgramIsWaitedForBrieflyThenToldOnce) {
    Run([this](HWND form) {
        {
            // Held with no time limit, so the command has to give up by itself. The block ends the
            // hold before the clipboard is read below.
            TClipboardHolder holder;
            Send(form, cmDiscardOpenMSWord);
        }
        ASSERT_EQ(notifier.Texts.size(), 1u);
        EXPECT_NE(notifier.Texts[0].find(u"clipboard is in use"), std::u16string::npos);
        EXPECT_EQ(notifier.Captions[0], ui::WindowText(form));
        EXPECT_EQ(clipboard_text::Get(), u"before");
        EXPECT_EQ(Rows(form), 3);
        // Held for a moment only: the copy waits for it.
        {
            // Let go after 60 ms, which the command must outlast. The notice count then stays at
            // 1, left from the first part.
            TClipboardHolder holder(60);
            Send(form, cmDiscardCopy);
        }
        EXPECT_EQ(notifier.Texts.size(), 1u);
        EXPECT_EQ(clipboard_text::Get(), kWordListText);
    });
    EXPECT_TRUE(Calls().empty());
}

TEST_F(WordListExportDialogTest, WithoutTheApplicationsTheErrorIsShownAndTheClipboardKeepsTheText) {
    Run([this](HWND form) {
        Send(form, cmDiscardOpenMSWord);
        EXPECT_EQ(clipboard_text::Get(), kWordListText);
        Send(form, cmDiscardOpenMSExcel);
        EXPECT_EQ(clipboard_text::Get(), kWordListExcelText);
        ASSERT_EQ(notifier.Texts.size(), 2u);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the system's own error text open.
        EXPECT_EQ(notifier.Texts[0].rfind(u"Word.Application could not be started: ", 0), 0u);
        EXPECT_EQ(notifier.Texts[1].rfind(u"Excel.Application could not be started: ", 0), 0u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(notifier.Kinds[i], platform::Notifier::Kind::Error);
            EXPECT_EQ(notifier.Captions[i], ui::WindowText(form));
        }
        EXPECT_EQ(Rows(form), 3);
    });
}

TEST_F(WordListExportDialogTest, WordAndExcelGetTheirCallsInOrderAfterTheClipboard) {
    TStandInRegistration standIn;
    ASSERT_TRUE(standIn.Registered());
    Run([this](HWND form) {
        Send(form, cmDiscardOpenMSWord);
        EXPECT_EQ(clipboard_text::Get(), kWordListText);
        EXPECT_EQ(Calls(), kWordCalls);
        // Starts a new log, so that the Excel calls are compared without the Word calls before
        // them.
        DeleteFileW(FLog.c_str());
        // Fills the excluded list, so Excel gets its rows in alphabetical order while Word got the
        // word list's order by count.
        Send(form, cmDiscardAll);
        Send(form, cmAcceptOpenMSExcel);
        EXPECT_EQ(clipboard_text::Get(), u"Beograd\t1\r\nnato\t3\r\nНиш\t1\r\n");
        EXPECT_EQ(Calls(), kExcelCalls);
    });
    EXPECT_TRUE(notifier.Texts.empty());
}

TEST_F(WordListExportDialogTest, AFailingCallIsShownAndTheApplicationQuitsWithoutSaving) {
    TStandInRegistration standIn;
    ASSERT_TRUE(standIn.Registered());
    struct Case {
        int Command;
        std::wstring FailAt;
        std::vector<std::wstring> Closing;  // after the failed call
    };
    // The cases fail early, in the middle and at the last call. Word is told in Quit(false) not to
    // save; for Excel the workbook is closed with false first, then Excel quits.
    const Case cases[] = {
        {cmDiscardOpenMSWord, kWord + L".Documents", {kWord + L".Quit(false)"}},
        {cmDiscardOpenMSWord, kDocument + L".Content.Paste()", {kWord + L".Quit(false)"}},
        {cmDiscardOpenMSWord, kWord + L".Visible := true", {kWord + L".Quit(false)"}},
        // No workbook yet: nothing to close but the application.
        {cmDiscardOpenMSExcel, kBook, {kExcel + L".Quit()"}},
        {cmDiscardOpenMSExcel, kCell12 + L".Value := \"Count\"", {kBook + L".Close(false)", kExcel + L".Quit()"}},
        {cmDiscardOpenMSExcel, kSheet + L".Paste()", {kBook + L".Close(false)", kExcel + L".Quit()"}},
        {cmDiscardOpenMSExcel, kExcel + L".HWnd", {kBook + L".Close(false)", kExcel + L".Quit()"}},
    };
    Run([&](HWND form) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.FailAt.begin(), c.FailAt.end()));
            DeleteFileW(FLog.c_str());
            // All cases share one dialog and notifier. Only the texts are cleared, so the checks
            // below take the last caption and kind.
            notifier.Texts.clear();
            SetEnvironmentVariableW(L"TIVREL_STAND_IN_FAIL", c.FailAt.c_str());
            Send(form, c.Command);
            const std::vector<std::wstring>& all = c.Command == cmDiscardOpenMSWord ? kWordCalls : kExcelCalls;
            // Up to and including the first match, since the failing call is logged too. For kBook
            // that is the first three Excel calls, and Excel's Quit() makes the fourth. A FailAt
            // missing from the list would step past the end.
            std::vector<std::wstring> expected(all.begin(), std::find(all.begin(), all.end(), c.FailAt) + 1);
            expected.insert(expected.end(), c.Closing.begin(), c.Closing.end());
            EXPECT_EQ(Calls(), expected);
            ASSERT_EQ(notifier.Texts.size(), 1u);
            EXPECT_EQ(notifier.Texts[0], u"Stand-in failure at " + std::u16string(c.FailAt.begin(), c.FailAt.end()));
            EXPECT_EQ(notifier.Captions.back(), ui::WindowText(form));
            EXPECT_EQ(notifier.Kinds.back(), platform::Notifier::Kind::Error);
            EXPECT_EQ(Rows(form), 3);
            // The text was put on the clipboard before the application was started, so it stays
            // there whichever call fails.
            EXPECT_EQ(clipboard_text::Get(), c.Command == cmDiscardOpenMSWord ? kWordListText : kWordListExcelText);
        }
    });
}

}  // namespace
}  // namespace tivrel
