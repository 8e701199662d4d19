// The addendum dialogs on screen, driven with keys and clicks as a user
// would; the addendum files, the configuration and the folder setting are
// compared byte for byte afterwards.
#include "addendums/win32/addendum_dialogs.h"

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "addendums/dialog_driver_win32.h"
#include "addendums/win32/addendum_dialog_ids.h"
#include "addendums/win32/list_view_rows.h"
#include "platform/launcher.h"
#include "platform/system.h"
#include "progress/window_shot_win32.h"
#include "speller/test_support.h"
#include "ui/win32/window_kit.h"

namespace tivrel {
namespace {

using namespace addendum_dialog_ids;
using test::Click;
using test::CountingNotifier;
using test::OpenForm;
using test::PressAlt;
using test::PressKey;
using test::TDialogDriver;
using test::TempFolder;
using test::Type;
using test::U8;

// Starts the name of every file that the list keeps in its folder: with "addendums.cfg" behind it,
// it names the configuration file that one test below writes by hand. The final dot belongs to the
// prefix, so nothing is put between the two parts.
constexpr char16_t kBase[] = u"TivrelQASpellerH_sr_BA_cyr.";
// The whole message, line break included, because the test compares the text exactly and not just
// a word of it.
constexpr char16_t kNoFolder[] =
    u"No valid Root folder for Addendums is defined.\nPlease define a folder in order to manage Addendum files.";

// A registry value that belongs to these tests. The fixture blanks it before and after each use,
// and the tests read it with an empty string as fallback, so an absent value and an empty one
// count as the same.
TAddendumsDirSetting TestSetting() {
    return TAddendumsDirSetting{u"Software\\Qelmar\\Tivrel\\SpellerDialogTest", u"AddendumsDir"};
}

std::string Bytes(const std::u16string& aPath) { return platform::ReadFileBytes(aPath).value_or("<none>"); }

// The bytes that a text has on disk: two for each UTF-16 unit, low byte first, with no byte order
// mark in front. The digit "1" becomes 31 00 and the letter П (U+041F) becomes 1F 04. Both halves
// of a surrogate pair are written in turn like other units.
std::string Utf16(std::u16string_view aText) {
    std::string bytes;
    for (const char16_t c : aText) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

// Stands in for the real launcher: it starts nothing and notes the file names in the order of the
// calls. Parameters and a start folder must be empty, so a caller that begins to pass them fails
// here, in whichever test opens the file.
class TRecordingLauncher final : public platform::Launcher {
public:
    void Open(std::u16string_view aFile, std::u16string_view aParameters, std::u16string_view aFolder) override {
        Files.emplace_back(aFile);
        EXPECT_TRUE(aParameters.empty());
        EXPECT_TRUE(aFolder.empty());
    }
    std::vector<std::u16string> Files;
};

// A temporary application-data folder (with a name outside the ANSI code
// page), recorded folder browsing and questions, counted messages.
struct Fixture {
    // The callbacks set here hold the address of this object and read AppData, Browsed and Answer
    // when they are called. A test may therefore change those members after construction, but a
    // copied fixture would still have callbacks that work on the first one.
    Fixture() {
        platform::WriteUserSetting(TestSetting().Key, TestSetting().Name, u"");
        platform::CreateDirectories(AppData);
        UserData.QueryAppData = [this] { return TAppDataAnswer{TAppDataAnswer::Status::Found, AppData}; };
        // The program's name decides a part of the default folder: "QAHost.EXE" turns up there as
        // "qahost", in lower case and without its extension.
        UserData.ProgramFile = [] { return std::u16string(u"C:\\Program Files\\Host\\QAHost.EXE"); };
        // Takes the place of the shell's browser. It checks that the folder form is the owner,
        // notes the folder the browser was to start in, and returns Browsed, where an empty
        // optional means that the user cancelled.
        Services.BrowseFolder = [this](HWND aOwner, const std::u16string& aStart) {
            EXPECT_EQ(aOwner, OpenForm(kFolderFormClass));
            BrowseStarts.push_back(aStart);
            return Browsed;
        };
        // Caption and text are joined as "caption: text", so that one comparison covers both. The
        // answer is true for yes.
        Services.Ask = [this](HWND aOwner, std::u16string_view aText, std::u16string_view aCaption) {
            EXPECT_EQ(aOwner, OpenForm(kManageFormClass));
            Questions.push_back(std::u16string(aCaption) + u": " + std::u16string(aText));
            return Answer;
        };
    }
    // Blanks the stored folder again, since it lives in the registry and would outlast the
    // temporary folder that it names.
    ~Fixture() { platform::WriteUserSetting(TestSetting().Key, TestSetting().Name, u""); }

    // Ends in a backslash, unlike a plain Temp / name. The tests compare folder texts exactly, so
    // the two forms cannot be swapped in an expectation.
    std::u16string Folder(std::u16string_view aName) const { return Temp / aName + u"\\"; }
    std::u16string Config() const { return List.ConfigFileName(); }
    std::u16string WordFile(std::u16string_view aName) const { return List.FilePrefix() + std::u16string(aName) + u".txt"; }

    // The order of the members matters, as they are initialised from top to bottom: AppData is
    // built from Temp, Services from Notifier and Launcher, and List from Notifier. Moving one of
    // them above what it uses would hand over an object that does not exist yet.
    TempFolder Temp;
    std::u16string AppData = Temp / u"Подаци апликација";
    CountingNotifier Notifier;
    TRecordingLauncher Launcher;
    TAddendumDialogServices Services{Notifier, Launcher};
    TUserDataFolder UserData;
    TQmAddendumFilesList List{kBase, TestSetting(), Notifier};
    std::optional<std::u16string> Browsed;
    std::vector<std::u16string> BrowseStarts;
    std::vector<std::u16string> Questions;
    bool Answer = true;
};

// Looked up anew at each call, because the edit lives only as long as its form. A handle kept from
// an earlier step could belong to a window that is gone.
HWND FolderEdit() { return GetDlgItem(OpenForm(kFolderFormClass), kFolderEdit); }
HWND Rows(const wchar_t* aForm, int aId) { return GetDlgItem(OpenForm(aForm), aId); }

// Leaves exactly one row selected and focused, with the keyboard on the list. The index -1
// addresses all rows and clears the old selection first. The space key toggles the check box at
// the focused row, so without the focus, or with other rows still selected, a following key press
// could change the wrong boxes.
void SelectRow(HWND aList, int aRow) {
    SetFocus(aList);
    ListView_SetItemState(aList, -1, 0, LVIS_SELECTED);
    ListView_SetItemState(aList, aRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Folds check box and text into one string per row, such as "[x] Medical" or "[ ] Legal", so that
// a single comparison covers order, texts and ticks.
std::vector<std::u16string> RowTexts(HWND aList) {
    std::vector<std::u16string> texts;
    for (int row = 0; row < RowCount(aList); ++row) texts.push_back((RowChecked(aList, row) ? u"[x] " : u"[ ] ") + RowText(aList, row));
    return texts;
}

// --- Set Addendum Folder ----------------------------------------------------

TEST(SetAddendumFolderDialog, ProposesTheUsersDefaultAndMakesItOnOk) {
    // The folder goes in empty, which is what makes the dialog propose the default. That path is
    // joined from the application data folder, "Qelmar", the program's name and "Addendums".
    Fixture f;
    std::u16string folder;
    const std::u16string programFolder = f.AppData + u"\\Qelmar\\qahost";
    std::u16string shown;
    // The steps have to be handed over before the dialog is run, since that call returns only
    // after the form has closed. A step returns false while its form is not open yet and does its
    // work once it is. The locals it captures by reference are read after the run.
    TDialogDriver driver({[&] {
                              if (!OpenForm(kFolderFormClass)) return false;
                              shown = ui::WindowText(FolderEdit());
                              // The part up to the program's name is made before the dialog shows.
                              EXPECT_TRUE(platform::DirectoryExists(programFolder));
                              // The last folder of the proposal must not exist while the user can
                              // still cancel. It is looked for again after OK, when it must be
                              // there.
                              EXPECT_FALSE(platform::DirectoryExists(programFolder + u"\\Addendums"));
                              testing::SaveWindowShot(OpenForm(kFolderFormClass), "set_addendum_folder");
                              PressKey(VK_RETURN);
                              return true;
                          }},
                         {kFolderFormClass});
    EXPECT_EQ(RunSetAddendumFolderDialog(nullptr, folder, f.UserData, f.Services), kModalOk);
    // Checks that all steps were carried out. Without it, a dialog that closed early would leave
    // the expectations inside the later steps unchecked.
    EXPECT_TRUE(driver.Done());
    // The proposal ends in a backslash, and OK hands the text back unchanged.
    EXPECT_EQ(U8(shown), U8(programFolder + u"\\Addendums\\"));
    EXPECT_EQ(U8(folder), U8(shown));
    EXPECT_TRUE(platform::DirectoryExists(folder));
    EXPECT_EQ(f.Notifier.Count(), 0u);
}

// Each case starts from the folder "Стара" and goes through up to four steps: reach the edit with
// Alt+F, type, browse, and close. The typing and browsing steps are left out where a case has no
// use for them.
TEST(SetAddendumFolderDialog, TypedAndBrowsedFoldersOnOkAndNothingOnCancel) {
    struct Case {
        const char* Name;
        std::u16string Typed;                    // typed over the edit's text (after Alt+F)
        std::optional<std::u16string> Browsed;   // the browser's answer, when "..." is pressed
        bool Ok;                                 // OK by Alt+O, or else Esc
        std::u16string Expected;                 // the folder afterwards, relative to the temporary folder
    };
    const std::vector<Case> cases = {
        {"typed, made with its parents", u"Нова\\мапа\\додатци", std::nullopt, true, u"Нова\\мапа\\додатци"},
        {"browsed and trimmed", u"", u"Изабрана", true, u"Изабрана"},
        {"browser cancelled keeps the text", u"Откуцана", std::nullopt, true, u"Откуцана"},
        {"cancel after typing", u"Одбачена", std::nullopt, false, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Fixture f;
        std::u16string folder = f.Folder(u"Стара");
        // Two blanks are put on either side of the browser's answer, while the expected folder has
        // none, so the case passes only if the dialog trims the text.
        if (c.Browsed) f.Browsed = u"  " + f.Temp / *c.Browsed + u"  ";
        // An empty Browsed means both "not pressed" and "pressed but cancelled", so the cancelled
        // browser is recognised by its typed text. Renaming "Откуцана" in the table without
        // changing it here would silently drop the browsing step.
        const bool browse = c.Browsed || c.Typed == u"Откуцана";
        std::vector<TDialogDriver::Step> steps = {[&] {
            if (!OpenForm(kFolderFormClass)) return false;
            PressAlt(L'f');
            return true;
        }};
        if (!c.Typed.empty()) {
            steps.push_back([&] {
                // Proves that Alt+F of the step before has moved the keyboard to the edit.
                EXPECT_EQ(GetFocus(), FolderEdit());
                // Selects the whole text, so that typing replaces the old folder and is not
                // inserted into it.
                SendMessageW(FolderEdit(), EM_SETSEL, 0, -1);
                Type(f.Temp / c.Typed);
                return true;
            });
        }
        if (browse) {
            steps.push_back([&] {
                Click(OpenForm(kFolderFormClass), kBrowseButton);
                return true;
            });
        }
        steps.push_back([&] {
            if (c.Ok) {
                PressAlt(L'o');
            } else {
                PressKey(VK_ESCAPE);
            }
            return true;
        });
        TDialogDriver driver(steps, {kFolderFormClass});
        EXPECT_EQ(RunSetAddendumFolderDialog(nullptr, folder, f.UserData, f.Services), c.Ok ? kModalOk : kModalCancel);
        EXPECT_TRUE(driver.Done());
        // On Cancel the folder comes back empty, although "Стара" was passed in. A caller that
        // wants to keep its former folder has to look at the result or keep a copy.
        const std::u16string expected = c.Expected.empty() ? u"" : f.Temp / c.Expected;
        EXPECT_EQ(U8(folder), U8(expected));
        if (!expected.empty()) {
            EXPECT_TRUE(platform::DirectoryExists(expected));
        }
        if (browse) {
            ASSERT_EQ(f.BrowseStarts.size(), 1u);
            // The browser starts from what the edit holds at that moment, not from the folder
            // passed in: "Стара" with its backslash if nothing was typed, or else the typed path
            // just as it stands.
            EXPECT_EQ(U8(f.BrowseStarts[0]), U8(c.Typed.empty() ? f.Folder(u"Стара") : f.Temp / c.Typed));
        }
        // Checked in every case, but it matters for the cancelled one: a folder that was typed and
        // then given up must not be made.
        EXPECT_FALSE(platform::DirectoryExists(f.Temp / u"Одбачена"));
    }
}

// The parameter carries the address of the vector to fill. Returning TRUE keeps the enumeration
// going, which also reaches the children of children.
BOOL CALLBACK CollectText(HWND aChild, LPARAM aTexts) {
    reinterpret_cast<std::vector<std::u16string>*>(aTexts)->push_back(ui::WindowText(aChild));
    return TRUE;
}

// The texts of a window's children.
std::vector<std::u16string> ChildTexts(HWND aWindow) {
    std::vector<std::u16string> texts;
    EnumChildWindows(aWindow, CollectText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

TEST(SetAddendumFolderDialog, TheShellsBrowserIsOwnedByTheDialogAndCancelChangesNothing) {
    Fixture f;
    // Puts the default browser function back in place of the fixture's recorded one, so the
    // shell's real window opens here.
    f.Services.BrowseFolder = TAddendumDialogServices().BrowseFolder;
    std::u16string folder = f.Folder(u"Почетна");
    platform::CreateDirectories(folder);
    std::vector<std::u16string> texts;
    std::u16string after;
    TDialogDriver driver({[&] {
                              if (!OpenForm(kFolderFormClass)) return false;
                              Click(OpenForm(kFolderFormClass), kBrowseButton);
                              return true;
                          },
                          [&] {
                              // #32770 is the class that Windows gives its standard dialog boxes.
                              // The window can exist before it is shown, so the step also waits
                              // until it is visible; otherwise the picture could be taken too
                              // early.
                              const HWND browser = FindWindowW(L"#32770", nullptr);
                              if (browser == nullptr || !IsWindowVisible(browser)) return false;
                              // The owner ties the browser to the folder form: an owned window
                              // stays in front of its owner.
                              EXPECT_EQ(GetWindow(browser, GW_OWNER), FindWindowW(kFolderFormClass, nullptr));
                              texts = ChildTexts(browser);
                              testing::SaveWindowShot(browser, "folder_browser");
                              // Posted, not sent, so the step can return before the browser acts
                              // on it in its own message loop. IDCANCEL is the command that the
                              // Cancel button gives.
                              PostMessageW(browser, WM_COMMAND, IDCANCEL, 0);
                              return true;
                          },
                          [&] {
                              if (!OpenForm(kFolderFormClass)) return false;
                              after = ui::WindowText(FolderEdit());
                              PressAlt(L'o');
                              return true;
                          }},
                         {kFolderFormClass});
    EXPECT_EQ(RunSetAddendumFolderDialog(nullptr, folder, f.UserData, f.Services), kModalOk);
    EXPECT_TRUE(driver.Done());
    // The prompt is searched for among all texts, because the number and order of the browser's
    // controls are up to Windows.
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"Select Directory for Addendums"), texts.end());
    EXPECT_EQ(U8(after), U8(f.Folder(u"Почетна")));
    EXPECT_EQ(U8(folder), U8(f.Folder(u"Почетна")));
}

// No driver is needed, as the dialog has to give up before it shows a form. A form that did open
// would wait for a key that nobody presses.
TEST(SetAddendumFolderDialog, NoApplicationDataFolderIsToldAndCancels) {
    Fixture f;
    f.UserData.QueryAppData = [] { return TAppDataAnswer{TAppDataAnswer::Status::Missing, {}}; };
    std::u16string folder;
    EXPECT_EQ(RunSetAddendumFolderDialog(nullptr, folder, f.UserData, f.Services), kModalCancel);
    ASSERT_EQ(f.Notifier.Count(), 1u);
    EXPECT_EQ(U8(f.Notifier.Texts[0]), "UserData Directory not found");
    EXPECT_EQ(U8(f.Notifier.Captions[0]), "Qelmar Tivrel SpellChecker");
    EXPECT_TRUE(folder.empty());
}

// --- Manage Addendums --------------------------------------------------------

// A list on a folder with Medical (active) and Legal (inactive) saved, each with a word.
void TwoAddendums(Fixture& f) {
    // Each addendum gets a word because an addendum without words has no file of its own yet, and
    // later tests need the file of Legal. Only Legal has its flag set, since a new addendum starts
    // as active. Saving comes last, so that disk and memory agree when a test begins.
    f.List.SetBaseDir(f.Folder(u"Додатци"));
    platform::CreateDirectories(f.List.BaseDir());
    f.List.AddAddendum(u"Medical")->Add(u"аспирин");
    TQmAddendumFile* legal = f.List.AddAddendum(u"Legal");
    legal->Add(u"уговор");
    legal->SetIsActive(false);
    f.List.SaveToDisk();
}

// One line for each addendum, in the order they were added: the active flag as a digit, then the
// name with nothing between, then CR LF.
const std::string kMedicalAndLegal = Utf16(u"1Medical\r\n0Legal\r\n");

// Both ticks are turned over, Medical off and Legal on. Closing carries that into the list in
// memory as 0 and 1, while Esc leaves the flags at 1 and 0.
TEST(ManageAddendumsDialog, CheckBoxesBecomeTheActiveFlagsOnlyOnClose) {
    struct Case {
        const char* Name;
        UINT CloseKey;       // Enter presses Close (the default button), Esc cancels
        int Result;
        const char* Flags;   // the set afterwards
    };
    const std::vector<Case> cases = {
        {"close", VK_RETURN, kModalOk, "0Medical\r\n1Legal\r\n"},
        {"escape", VK_ESCAPE, kModalCancel, "1Medical\r\n0Legal\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Fixture f;
        TwoAddendums(f);
        std::vector<std::u16string> shown;
        TDialogDriver driver({[&] {
                                  if (!OpenForm(kManageFormClass)) return false;
                                  const HWND rows = Rows(kManageFormClass, kAddendumList);
                                  // Read before the first key, so these are the ticks that the
                                  // form took from the list, not those that the test makes.
                                  shown = RowTexts(rows);
                                  EXPECT_EQ(GetFocus(), rows);
                                  SelectRow(rows, 0);
                                  PressKey(VK_SPACE);
                                  return true;
                              },
                              [&] {
                                  SelectRow(Rows(kManageFormClass, kAddendumList), 1);
                                  PressKey(VK_SPACE);
                                  return true;
                              },
                              [&] {
                                  testing::SaveWindowShot(OpenForm(kManageFormClass), "manage_addendums");
                                  PressKey(c.CloseKey);
                                  return true;
                              }},
                             {kManageFormClass});
        EXPECT_EQ(RunManageAddendumsDialog(nullptr, f.List, f.UserData, f.Services), c.Result);
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(shown, (std::vector<std::u16string>{u"[x] Medical", u"[ ] Legal"}));
        // The list in memory is compared here and the file just below: after Close the two differ
        // until somebody saves the list.
        EXPECT_EQ(U8(f.List.AsBuffer()), c.Flags);
        // The dialog itself writes nothing; the files stay as they were.
        EXPECT_EQ(Bytes(f.Config()), kMedicalAndLegal);
        EXPECT_EQ(f.Notifier.Count(), 0u);
    }
}

TEST(ManageAddendumsDialog, AddSavesTheSetAtOnceAndRefusesBadNamesWithAMessage) {
    struct Case {
        std::u16string Typed;
        const char* Config;    // the configuration text afterwards
        const char* Message;   // a word of the one message, or null
    };
    // The rules for names: one that differs from an existing name only in case, or an empty one,
    // is dropped without a message. A leading blank makes a new name and is kept. Slashes, device
    // names in either case, a dot at the end and 300 letters are each refused with one error.
    const std::vector<Case> cases = {
        {u"Техника", "1Medical\r\n0Legal\r\n1Техника\r\n", nullptr},
        {u"medical", "1Medical\r\n0Legal\r\n", nullptr},
        {u"", "1Medical\r\n0Legal\r\n", nullptr},
        {u" Medical", "1Medical\r\n0Legal\r\n1 Medical\r\n", nullptr},
        {u"a/b", "1Medical\r\n0Legal\r\n", "cannot hold"},
        {u"x\\y", "1Medical\r\n0Legal\r\n", "cannot hold"},
        {u"CON", "1Medical\r\n0Legal\r\n", "device"},
        {u"nul", "1Medical\r\n0Legal\r\n", "device"},
        {u"COM1", "1Medical\r\n0Legal\r\n", "device"},
        {u"notes.", "1Medical\r\n0Legal\r\n", "end with"},
        {std::u16string(300, u'ш'), "1Medical\r\n0Legal\r\n", "too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U8(c.Typed.substr(0, 20)));
        Fixture f;
        TwoAddendums(f);
        std::u16string prompt;
        TDialogDriver driver({[&] {
                                  if (!OpenForm(kManageFormClass)) return false;
                                  PressAlt(L'a');
                                  return true;
                              },
                              [&] {
                                  const HWND box = OpenForm(kInputFormClass);
                                  if (!box) return false;
                                  // Caption and label are joined as "caption: label" and kept,
                                  // because the input box is gone by the time they are compared.
                                  prompt = ui::WindowText(box) + u": " + ui::WindowText(GetDlgItem(box, kInputLabel));
                                  EXPECT_EQ(GetFocus(), GetDlgItem(box, kInputEdit));
                                  Type(c.Typed);
                                  return true;
                              },
                              [&] {
                                  // One picture is enough, and taking it in a single case keeps
                                  // the other names from replacing it under the same file name.
                                  if (c.Typed == u"Техника") testing::SaveWindowShot(OpenForm(kInputFormClass), "input_box");
                                  PressKey(VK_RETURN);
                                  return true;
                              },
                              [&] {
                                  if (!OpenForm(kManageFormClass)) return false;
                                  // The form is left with Esc on purpose: the new addendum must
                                  // stay in the list and in the file, so Esc takes back ticks but
                                  // not an addition.
                                  PressKey(VK_ESCAPE);
                                  return true;
                              }},
                             {kInputFormClass, kManageFormClass});
        RunManageAddendumsDialog(nullptr, f.List, f.UserData, f.Services);
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(U8(prompt), "Tivrel Speller: Enter a Name for the new Addendum");
        // The table holds the text as UTF-8. It is turned into UTF-16 bytes for the file, while
        // the list in memory is compared as UTF-8.
        EXPECT_EQ(Bytes(f.Config()), Utf16(platform::FromUtf8(c.Config)));
        EXPECT_EQ(U8(f.List.AsBuffer()), c.Config);
        // A new addendum's word file waits for its first word.
        if (f.List.AddendumCount() == 3) {
            // The count is 3 only if the name was accepted, as two addendums were there before.
            // The condition also keeps refused names such as "a/b" out of a file path.
            EXPECT_FALSE(platform::FileExists(f.WordFile(c.Typed)));
        }
        if (c.Message == nullptr) {
            EXPECT_EQ(f.Notifier.Count(), 0u);
        } else {
            // An ASSERT and not an EXPECT, because the lines below read the first entry, which
            // would not exist if no message had come. It ends the whole test, so the remaining
            // cases are not run then.
            ASSERT_EQ(f.Notifier.Count(), 1u);
            EXPECT_NE(U8(f.Notifier.Texts[0]).find(c.Message), std::string::npos) << U8(f.Notifier.Texts[0]);
            EXPECT_EQ(f.Notifier.Kinds[0], platform::Notifier::Kind::Error);
        }
    }
}

// Runs the same keys with either answer: select Legal, Alt+E to open its file, Alt+D to delete it,
// Alt+C to close. The question must come once in both runs, and only the yes may change rows, list
// and file.
TEST(ManageAddendumsDialog, EditOpensTheSelectedWordFileAndDeleteAsksFirst) {
    struct Case {
        const char* Name;
        bool Answer;
    };
    for (const Case& c : {Case{"no", false}, Case{"yes", true}}) {
        SCOPED_TRACE(c.Name);
        Fixture f;
        TwoAddendums(f);
        f.Answer = c.Answer;
        const std::u16string legalFile = f.WordFile(u"Legal");
        bool disabledWithoutSelection = false;
        std::vector<std::u16string> rowsAfter;
        TDialogDriver driver({[&] {
                                  const HWND form = OpenForm(kManageFormClass);
                                  if (!form) return false;
                                  // The form opens with no row selected, which is the state in
                                  // which the Edit and Delete buttons must both be disabled.
                                  EXPECT_EQ(ListView_GetSelectedCount(Rows(kManageFormClass, kAddendumList)), 0u);
                                  disabledWithoutSelection = !IsWindowEnabled(GetDlgItem(form, kEditButton)) &&
                                                             !IsWindowEnabled(GetDlgItem(form, kDeleteButton));
                                  SelectRow(Rows(kManageFormClass, kAddendumList), 1);
                                  return true;
                              },
                              [&] {
                                  PressAlt(L'e');
                                  return true;
                              },
                              [&] {
                                  PressAlt(L'd');
                                  return true;
                              },
                              [&] {
                                  // The rows have to be read before Alt+C, which destroys the list
                                  // view.
                                  rowsAfter = RowTexts(Rows(kManageFormClass, kAddendumList));
                                  PressAlt(L'c');
                                  return true;
                              }},
                             {kManageFormClass});
        EXPECT_EQ(RunManageAddendumsDialog(nullptr, f.List, f.UserData, f.Services), kModalOk);
        EXPECT_TRUE(driver.Done());
        EXPECT_TRUE(disabledWithoutSelection);
        EXPECT_EQ(f.Launcher.Files, std::vector<std::u16string>{legalFile});
        EXPECT_EQ(f.Questions,
                  std::vector<std::u16string>{u"Tivrel Speller: Do you really want to delete the selected Addendums?"});
        // Deleting takes the file at once; the configuration waits for the next save.
        EXPECT_EQ(platform::FileExists(legalFile), !c.Answer);
        EXPECT_EQ(Bytes(f.Config()), kMedicalAndLegal);
        if (c.Answer) {
            EXPECT_EQ(rowsAfter, std::vector<std::u16string>{u"[x] Medical"});
            EXPECT_EQ(U8(f.List.AsBuffer()), "1Medical\r\n");
            // This save brings the configuration in line with the deletion: the line "0Legal" goes
            // and Medical stays active.
            f.List.SaveToDisk();
            EXPECT_EQ(Bytes(f.Config()), Utf16(u"1Medical\r\n"));
        } else {
            EXPECT_EQ(rowsAfter, (std::vector<std::u16string>{u"[x] Medical", u"[ ] Legal"}));
            EXPECT_EQ(U8(f.List.AsBuffer()), "1Medical\r\n0Legal\r\n");
        }
    }
}

// In all four cases the message comes first, then the folder form, then the manage form. The last
// one opens even after Cancel, with whatever the list holds in memory.
TEST(ManageAddendumsDialog, WithoutAFolderItAsksForOneAndLoadsItsSet) {
    struct Case {
        const char* Name;
        bool Vanished;   // a folder was set but has gone, or none was ever set
        bool Choose;     // OK in the folder dialog, or Cancel
    };
    const std::vector<Case> cases = {
        {"none, chosen", false, true},
        {"vanished, chosen", true, true},
        {"none, cancelled", false, false},
        {"vanished, cancelled", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Fixture f;
        // The folder to choose already holds a set of its own (and a name outside the ANSI code page).
        const std::u16string chosen = f.Folder(u"Изабрани додаци");
        platform::CreateDirectories(chosen);
        // The name is put together by hand because the list has no valid folder yet. The flags are
        // mixed, 0 and then 1, so that the rows prove that both order and ticks came from this
        // file.
        platform::WriteFileBytes(chosen + kBase + u"addendums.cfg", Utf16(u"0Право\r\n1Медицина\r\n"));
        if (c.Vanished) {
            // This folder is set but not created, which to the dialog is the same as one that has
            // gone. Medical exists only in memory: choosing another folder replaces it with that
            // folder's set, while Cancel keeps it.
            f.List.SetBaseDir(f.Folder(u"Нестала"));
            f.List.AddAddendum(u"Medical");
        }
        std::u16string proposed;
        std::vector<std::u16string> rows;
        TDialogDriver driver({[&] {
                                  if (!OpenForm(kFolderFormClass)) return false;
                                  proposed = ui::WindowText(FolderEdit());
                                  SetFocus(FolderEdit());
                                  SendMessageW(FolderEdit(), EM_SETSEL, 0, -1);
                                  // The chosen folder is typed in the Cancel cases too, which
                                  // shows that the text of a cancelled form reaches neither the
                                  // list nor the setting.
                                  Type(chosen);
                                  return true;
                              },
                              [&] {
                                  PressKey(c.Choose ? VK_RETURN : VK_ESCAPE);
                                  return true;
                              },
                              [&] {
                                  if (!OpenForm(kManageFormClass)) return false;
                                  rows = RowTexts(Rows(kManageFormClass, kAddendumList));
                                  PressKey(VK_ESCAPE);
                                  return true;
                              }},
                             {kFolderFormClass, kManageFormClass});
        RunManageAddendumsDialog(nullptr, f.List, f.UserData, f.Services);
        EXPECT_TRUE(driver.Done());
        ASSERT_EQ(f.Notifier.Count(), 1u);
        EXPECT_EQ(U8(f.Notifier.Texts[0]), U8(kNoFolder));
        EXPECT_EQ(U8(f.Notifier.Captions[0]), "Qelmar Tivrel SpellChecker");
        EXPECT_EQ(f.Notifier.Kinds[0], platform::Notifier::Kind::Information);
        // A folder that was set is proposed again even though it is missing. The default under the
        // application data folder is used only if none was set.
        EXPECT_EQ(U8(proposed), U8(c.Vanished ? f.Folder(u"Нестала") : f.AppData + u"\\Qelmar\\qahost\\Addendums\\"));
        const auto stored = platform::ReadUserSetting(TestSetting().Key, TestSetting().Name).value_or(u"");
        if (c.Choose) {
            EXPECT_EQ(U8(stored), U8(chosen));
            EXPECT_EQ(rows, (std::vector<std::u16string>{u"[ ] Право", u"[x] Медицина"}));
        } else {
            // Setting the list's folder had already stored it, so after Cancel the vanished folder
            // is still the stored one, and without one the value stays empty.
            EXPECT_EQ(U8(stored), U8(c.Vanished ? f.Folder(u"Нестала") : u""));
            EXPECT_EQ(rows, c.Vanished ? std::vector<std::u16string>{u"[x] Medical"} : std::vector<std::u16string>{});
            EXPECT_FALSE(platform::DirectoryExists(f.Folder(u"Нестала")));
        }
        // The chosen folder's own files are untouched.
        EXPECT_EQ(Bytes(chosen + kBase + u"addendums.cfg"), Utf16(u"0Право\r\n1Медицина\r\n"));
    }
}

// Adding saves at once, and here that save has nowhere to go. The list must keep the addendum,
// show no message and not make the folder again.
TEST(ManageAddendumsDialog, AFolderThatVanishesMeanwhileKeepsTheNewAddendumInMemory) {
    Fixture f;
    TwoAddendums(f);
    const std::u16string folder = f.List.BaseDir();
    TDialogDriver driver({[&] {
                              if (!OpenForm(kManageFormClass)) return false;
                              // Removed only after the form is open. Without its folder at the
                              // start, the dialog would ask for another one first and the steps
                              // would not fit.
                              std::filesystem::remove_all(std::filesystem::path(folder));
                              PressAlt(L'a');
                              return true;
                          },
                          [&] {
                              if (!OpenForm(kInputFormClass)) return false;
                              Type(u"Нови");
                              PressKey(VK_RETURN);
                              return true;
                          },
                          [&] {
                              if (!OpenForm(kManageFormClass)) return false;
                              PressKey(VK_RETURN);
                              return true;
                          }},
                         {kInputFormClass, kManageFormClass});
    EXPECT_EQ(RunManageAddendumsDialog(nullptr, f.List, f.UserData, f.Services), kModalOk);
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(U8(f.List.AsBuffer()), "1Medical\r\n0Legal\r\n1Нови\r\n");
    EXPECT_FALSE(platform::DirectoryExists(folder));
    EXPECT_EQ(f.Notifier.Count(), 0u);
    // Once the folder is back the set is saved whole.
    platform::CreateDirectories(folder);
    // Nothing was lost in between: the configuration gets the two old lines and the new one,
    // active as every new addendum is.
    f.List.SaveToDisk();
    EXPECT_EQ(Bytes(f.Config()), Utf16(u"1Medical\r\n0Legal\r\n1Нови\r\n"));
}

// --- Select Instances to add ---------------------------------------------------

TEST(SelectInstancesDialog, MarksFollowTheCheckBoxesOnOkAndOnCancel) {
    struct Case {
        const char* Name;
        UINT Key;
        bool Result;
    };
    for (const Case& c : {Case{"ok", VK_RETURN, true}, Case{"cancel", VK_ESCAPE, false}}) {
        SCOPED_TRACE(c.Name);
        std::vector<TMarkedSpelling> spellings = {{u"Београд", false}, {u"београд", true}, {u"БЕОГРАД", true}};
        std::vector<std::u16string> shown;
        TDialogDriver driver({[&] {
                                  if (!OpenForm(kSpellingsFormClass)) return false;
                                  const HWND rows = Rows(kSpellingsFormClass, kSpellingList);
                                  shown = RowTexts(rows);
                                  EXPECT_EQ(GetFocus(), rows);
                                  SelectRow(rows, 1);
                                  PressKey(VK_SPACE);
                                  return true;
                              },
                              [&] {
                                  SelectRow(Rows(kSpellingsFormClass, kSpellingList), 2);
                                  PressKey(VK_SPACE);
                                  return true;
                              },
                              [&] {
                                  testing::SaveWindowShot(OpenForm(kSpellingsFormClass), "select_instances");
                                  PressKey(c.Key);
                                  return true;
                              }},
                             {kSpellingsFormClass});
        EXPECT_EQ(RunSelectInstancesDialog(nullptr, spellings), c.Result);
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(shown, (std::vector<std::u16string>{u"[x] Београд", u"[x] београд", u"[x] БЕОГРАД"}));
        std::vector<std::u16string> marks;
        // Text and mark are joined, as in "Београд=1", so that one comparison covers the order,
        // the texts and the marks.
        for (const TMarkedSpelling& s : spellings) marks.push_back(s.Text + (s.Marked ? u"=1" : u"=0"));
        EXPECT_EQ(marks, (std::vector<std::u16string>{u"Београд=1", u"београд=0", u"БЕОГРАД=0"}));
    }
}

}  // namespace
}  // namespace tivrel
