// Captions and texts of the spelling engine's messages to the user.
#pragma once

namespace tivrel {

inline constexpr char16_t kSpellerMessageCaption[] = u"Qelmar Tivrel SpellChecker";

}  // namespace tivrel
