// A line of text in each of the game's 26 languages, with the writing
// system it is in.
#pragma once

#include <array>

namespace render_test {

// Holds plain pointers to string literals, so samples may be copied and kept freely. The font
// tests pass id to plat::hanVariantForLanguage before layout.
struct LanguageSample {
  const char* id;
  const char* text;
  // At least one run must carry this tag, not every run: the Japanese line mixes kana with Han and
  // is listed as Hani.
  const char* script;  // the shaping tag its letters get
};

// The size is fixed: a 27th row does not compile until it is raised, while a removed row leaves
// null pointers at the end.
inline constexpr std::array<LanguageSample, 26> kLanguageSamples = {{
    {"english", "Find the golden key", "Latn"},
    {"arabic", "ابحث عن المفتاح الذهبي", "Arab"},
    {"french", "Trouvez la clé dorée à côté", "Latn"},
    {"german", "Finde den goldenen Schlüssel", "Latn"},
    {"greek", "Βρείτε το χρυσό κλειδί", "Grek"},
    {"italian", "Trova la chiave d'oro", "Latn"},
    {"polish", "Znajdź złoty klucz", "Latn"},
    {"portuguese", "Encontre a chave dourada", "Latn"},
    {"russian", "Найдите золотой ключ", "Cyrl"},
    {"turkish", "Altın anahtarı bulun", "Latn"},
    {"chineses", "找到金钥匙", "Hani"},
    {"chineseT", "找到金鑰匙", "Hani"},
    {"danish", "Find den gyldne nøgle", "Latn"},
    {"japanese", "金の鍵を見つけてください", "Hani"},
    {"korean", "황금 열쇠를 찾으세요", "Hang"},
    {"malay", "Cari kunci emas", "Latn"},
    {"spanish", "Encuentra la llave dorada", "Latn"},
    {"swedish", "Hitta den gyllene nyckeln", "Latn"},
    {"vietnamese", "Tìm chiếc chìa khóa vàng", "Latn"},
    {"dutch", "Vind de gouden sleutel", "Latn"},
    {"czech", "Najděte zlatý klíč", "Latn"},
    {"hebrew", "מצא את המפתח הזהב", "Hebr"},
    {"thailand", "ค้นหากุญแจทองคำ", "Thai"},
    {"hungarian", "Keresd meg az aranykulcsot", "Latn"},
    {"indonesia", "Temukan kunci emas", "Latn"},
    {"hindi", "सुनहरी चाबी खोजें", "Deva"},
}};

}  // namespace render_test
