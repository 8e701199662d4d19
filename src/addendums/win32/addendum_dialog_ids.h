// Control ids of the addendum dialogs (the tests drive them by these).
#pragma once

namespace tivrel::addendum_dialog_ids {

inline constexpr int kFolderLabel = 400;
inline constexpr int kFolderEdit = 401;
inline constexpr int kBrowseButton = 402;
inline constexpr int kFolderOk = 403;
inline constexpr int kFolderCancel = 404;

inline constexpr int kAddendumList = 410;
inline constexpr int kCloseButton = 411;
inline constexpr int kAddButton = 412;
inline constexpr int kEditButton = 413;
inline constexpr int kDeleteButton = 414;

inline constexpr int kSpellingList = 420;
inline constexpr int kSpellingsOk = 421;
inline constexpr int kSpellingsCancel = 422;

inline constexpr int kInputLabel = 430;
inline constexpr int kInputEdit = 431;
inline constexpr int kInputOk = 432;
inline constexpr int kInputCancel = 433;

// Window class names, by which the tests find the open dialog.
inline constexpr wchar_t kFolderFormClass[] = L"TivrelAddendumFolderForm";
inline constexpr wchar_t kManageFormClass[] = L"TivrelManageAddendumsForm";
inline constexpr wchar_t kSpellingsFormClass[] = L"TivrelSelectSpellingsForm";
inline constexpr wchar_t kInputFormClass[] = L"TivrelInputBoxForm";

}  // namespace tivrel::addendum_dialog_ids
