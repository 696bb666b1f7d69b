#include "CL_UI/language_table.h"

namespace cl_ui {

namespace {

constexpr std::array<LanguageRow, kLanguageCount> kTable = {{
    {"english", "English", "Continue", "Play", "Choose your language", "Language"},
    {"arabic", "العربية", "متابعة", "العب", "اختر لغتك", "اللغة"},
    {"french", "Français", "Continuer", "Jouer", "Choisissez votre langue", "Langue"},
    {"german", "Deutsch", "Weiter", "Spielen", "Wähle deine Sprache", "Sprache"},
    {"greek", "Ελληνικά", "Συνέχεια", "Παίξε", "Επιλέξτε γλώσσα", "Γλώσσα"},
    {"italian", "Italiano", "Continua", "Gioca", "Scegli la lingua", "Lingua"},
    {"polish", "Polski", "Dalej", "Graj", "Wybierz język", "Język"},
    {"portuguese", "Português", "Continuar", "Jogar", "Escolha o idioma", "Idioma"},
    {"russian", "Русский", "Продолжить", "Играть", "Выберите язык", "Язык"},
    {"turkish", "Türkçe", "Devam", "Oyna", "Dilinizi seçin", "Dil"},
    {"chineses", "简体中文", "继续", "开始", "选择语言", "语言"},
    {"chineseT", "繁體中文", "繼續", "開始", "選擇語言", "語言"},
    {"danish", "Dansk", "Fortsæt", "Spil", "Vælg dit sprog", "Sprog"},
    {"japanese", "日本語", "続ける", "プレイ", "言語を選択", "言語"},
    {"korean", "한국어", "계속", "플레이", "언어 선택", "언어"},
    {"malay", "Bahasa Melayu", "Teruskan", "Main", "Pilih bahasa anda", "Bahasa"},
    {"spanish", "Español", "Continuar", "Jugar", "Elige tu idioma", "Idioma"},
    {"swedish", "Svenska", "Fortsätt", "Spela", "Välj ditt språk", "Språk"},
    {"vietnamese", "Tiếng Việt", "Tiếp tục", "Chơi", "Chọn ngôn ngữ", "Ngôn ngữ"},
    {"dutch", "Nederlands", "Doorgaan", "Spelen", "Kies je taal", "Taal"},
    {"czech", "Čeština", "Pokračovat", "Hrát", "Vyberte jazyk", "Jazyk"},
    {"hebrew", "עברית", "המשך", "שחק", "בחר שפה", "שפה"},
    {"thailand", "ไทย", "ดำเนินการต่อ", "เล่น", "เลือกภาษา", "ภาษา"},
    {"hungarian", "Magyar", "Tovább", "Játék", "Válassz nyelvet", "Nyelv"},
    {"indonesia", "Bahasa Indonesia", "Lanjutkan", "Main", "Pilih bahasa", "Bahasa"},
    {"hindi", "हिन्दी", "जारी रखें", "खेलें", "अपनी भाषा चुनें", "भाषा"},
}};

}  // namespace

const std::array<LanguageRow, kLanguageCount>& languageTable() { return kTable; }

std::string_view languageId(int n) {
  if (n < 1 || n > static_cast<int>(kLanguageCount)) return {};
  return kTable[static_cast<std::size_t>(n - 1)].id;
}

int languageNumber(std::string_view id) {
  for (std::size_t i = 0; i < kTable.size(); ++i)
    if (kTable[i].id == id) return static_cast<int>(i + 1);
  return 0;
}

const std::string_view* languageText(int n, std::string_view key) {
  if (n < 1 || n > static_cast<int>(kLanguageCount)) return nullptr;
  const LanguageRow& row = kTable[static_cast<std::size_t>(n - 1)];
  if (key == "name") return &row.name;
  if (key == "continue") return &row.continue_;
  if (key == "play") return &row.play;
  if (key == "choose") return &row.choose;
  if (key == "language") return &row.language;
  return nullptr;
}

int scriptFamilyFrame(std::string_view id, int frames) {
  int family = 1;
  if (id == "english") family = 2;
  if (id == "thailand") family = 3;
  for (std::string_view wide : {"chineses", "arabic", "chineseT", "hebrew", "hindi", "japanese", "korean"})
    if (id == wide) family = 4;
  if (id == "vietnamese") family = 5;
  return family <= frames ? family : 1;
}

}  // namespace cl_ui
