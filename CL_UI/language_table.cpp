/*
 * Holds the caption table and the look-ups over it. Two numberings meet here: callers count
 * languages from 1, the array counts rows from 0, and the functions convert between them at their
 * edges. An unknown language or key is answered with an empty view, 0 or null rather than an
 * error, so callers have to test for it. The table is constant and built at compile time, so the
 * views and pointers handed out stay valid for the whole run.
 */
#include "CL_UI/language_table.h"

namespace cl_ui {

namespace {

// Each row is filled by position, in the field order of LanguageRow. All fields have the same
// type, so two swapped captions still compile and simply show in the wrong place. A row's place is
// also its language number: moving "greek" from the fifth row would change what languageNumber
// returns for it. A missing row would compile too, leaving an empty one at the end, while an extra
// row would not.
constexpr std::array<LanguageRow, kLanguageCount> kTable = {{
    {"english", "English", "Continue", "Play", "Choose your language", "Language", "Progress cannot be saved: the device's storage is full"},
    {"arabic", "العربية", "متابعة", "العب", "اختر لغتك", "اللغة", "تعذّر حفظ التقدم: مساحة التخزين ممتلئة"},
    {"french", "Français", "Continuer", "Jouer", "Choisissez votre langue", "Langue", "Impossible d'enregistrer la progression : le stockage est plein"},
    {"german", "Deutsch", "Weiter", "Spielen", "Wähle deine Sprache", "Sprache", "Fortschritt kann nicht gespeichert werden: Speicher voll"},
    {"greek", "Ελληνικά", "Συνέχεια", "Παίξε", "Επιλέξτε γλώσσα", "Γλώσσα", "Δεν είναι δυνατή η αποθήκευση: ο χώρος είναι πλήρης"},
    {"italian", "Italiano", "Continua", "Gioca", "Scegli la lingua", "Lingua", "Impossibile salvare i progressi: memoria piena"},
    {"polish", "Polski", "Dalej", "Graj", "Wybierz język", "Język", "Nie można zapisać postępu: pamięć jest pełna"},
    {"portuguese", "Português", "Continuar", "Jogar", "Escolha o idioma", "Idioma", "Não é possível salvar o progresso: armazenamento cheio"},
    {"russian", "Русский", "Продолжить", "Играть", "Выберите язык", "Язык", "Не удаётся сохранить прогресс: память заполнена"},
    {"turkish", "Türkçe", "Devam", "Oyna", "Dilinizi seçin", "Dil", "İlerleme kaydedilemiyor: depolama alanı dolu"},
    {"chineses", "简体中文", "继续", "开始", "选择语言", "语言", "无法保存进度：存储空间已满"},
    {"chineseT", "繁體中文", "繼續", "開始", "選擇語言", "語言", "無法儲存進度：儲存空間已滿"},
    {"danish", "Dansk", "Fortsæt", "Spil", "Vælg dit sprog", "Sprog", "Fremskridt kan ikke gemmes: lageret er fuldt"},
    {"japanese", "日本語", "続ける", "プレイ", "言語を選択", "言語", "進行状況を保存できません：ストレージがいっぱいです"},
    {"korean", "한국어", "계속", "플레이", "언어 선택", "언어", "진행 상황을 저장할 수 없습니다: 저장 공간이 가득 찼습니다"},
    {"malay", "Bahasa Melayu", "Teruskan", "Main", "Pilih bahasa anda", "Bahasa", "Kemajuan tidak dapat disimpan: storan penuh"},
    {"spanish", "Español", "Continuar", "Jugar", "Elige tu idioma", "Idioma", "No se puede guardar el progreso: almacenamiento lleno"},
    {"swedish", "Svenska", "Fortsätt", "Spela", "Välj ditt språk", "Språk", "Framstegen kan inte sparas: lagringen är full"},
    {"vietnamese", "Tiếng Việt", "Tiếp tục", "Chơi", "Chọn ngôn ngữ", "Ngôn ngữ", "Không thể lưu tiến trình: bộ nhớ đã đầy"},
    {"dutch", "Nederlands", "Doorgaan", "Spelen", "Kies je taal", "Taal", "Voortgang kan niet worden opgeslagen: opslag is vol"},
    {"czech", "Čeština", "Pokračovat", "Hrát", "Vyberte jazyk", "Jazyk", "Postup nelze uložit: úložiště je plné"},
    {"hebrew", "עברית", "המשך", "שחק", "בחר שפה", "שפה", "לא ניתן לשמור את ההתקדמות: האחסון מלא"},
    {"thailand", "ไทย", "ดำเนินการต่อ", "เล่น", "เลือกภาษา", "ภาษา", "ไม่สามารถบันทึกความคืบหน้า: พื้นที่จัดเก็บเต็ม"},
    {"hungarian", "Magyar", "Tovább", "Játék", "Válassz nyelvet", "Nyelv", "Az előrehaladás nem menthető: a tárhely megtelt"},
    {"indonesia", "Bahasa Indonesia", "Lanjutkan", "Main", "Pilih bahasa", "Bahasa", "Progres tidak dapat disimpan: penyimpanan penuh"},
    {"hindi", "हिन्दी", "जारी रखें", "खेलें", "अपनी भाषा चुनें", "भाषा", "प्रगति सहेजी नहीं जा सकती: स्टोरेज भरा हुआ है"},
}};

}  // namespace

const std::array<LanguageRow, kLanguageCount>& languageTable() { return kTable; }

std::string_view languageId(int n) {
  // The range is checked while n is still signed; with n = 0 the cast below would turn -1 into a
  // huge index.
  if (n < 1 || n > static_cast<int>(kLanguageCount)) return {};
  return kTable[static_cast<std::size_t>(n - 1)].id;
}

int languageNumber(std::string_view id) {
  for (std::size_t i = 0; i < kTable.size(); ++i)
    if (kTable[i].id == id) return static_cast<int>(i + 1);
  // No column has the number 0, so passing this result on to languageId or languageText gives
  // their "not found" answer as well.
  return 0;
}

// Gives a pointer into the table, so that an unknown key (null) can be told from a caption that is
// empty. The id is no caption: the key "id" gives null.
const std::string_view* languageText(int n, std::string_view key) {
  if (n < 1 || n > static_cast<int>(kLanguageCount)) return nullptr;
  const LanguageRow& row = kTable[static_cast<std::size_t>(n - 1)];
  if (key == "name") return &row.name;
  if (key == "continue") return &row.continue_;
  if (key == "play") return &row.play;
  if (key == "choose") return &row.choose;
  if (key == "language") return &row.language;
  if (key == "notSaved") return &row.notSaved;
  return nullptr;
}

int scriptFamilyFrame(std::string_view id, int frames) {
  int family = 1;
  if (id == "english") family = 2;
  if (id == "thailand") family = 3;
  // The ids must be spelled exactly as in the table, "chineses" included; a misspelt one would
  // silently fall back to family 1.
  for (std::string_view wide : {"chineses", "arabic", "chineseT", "hebrew", "hindi", "japanese", "korean"})
    if (id == wide) family = 4;
  if (id == "vietnamese") family = 5;
  // With 4 frames "hindi" keeps frame 4, but "vietnamese" (family 5) drops to frame 1 instead of
  // the last frame.
  return family <= frames ? family : 1;
}

}  // namespace cl_ui
