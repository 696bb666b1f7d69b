// The support mail's texts in the game's 26 languages, and the mail they
// compose: the subject, and a body of three device lines followed by the
// greeting, the game and version lines and the lines the player fills in.
#include "menus/support_mail.h"

namespace menus {

namespace {

// Columns: id, title, greeting, game, version, issue, level, comment,
// subject, OS, manufacturer, model. Every text stands exactly as it is sent
// (some labels end without a blank, some colons are full-width).
constexpr std::array<SupportMailTexts, 26> kTexts = {{
    {"english", "DUSK HOLLOW", "Hello QMB,", "Game: ", "For Version: ", "Write Your Issue : ", "For Level: ", "Comment : ", "Regarding Issue/Feedback", "Device OS : ", "Device Manufacturer : ", "Device Model : "},
    {"arabic", "الوادي الغسقي", "مرحبا QMB,", "لعبه: ", "للإصدار: ", "اكتب مشكلتك : ", "للمستوى: ", "تعليق : ", "فيما يتعلق بمسألة أو ردود الفعل", "نظام تشغيل الجهاز : ", "الشركة المصنعة للجهاز : ", "طراز الجهاز : "},
    {"french", "LE VAL DU CRÉPUSCULE", "bonjour QMB,", "Jeu: ", "pour la version: ", "écrire votre problème: ", "pour le niveau: ", "commentaire: ", "concernant le problème ou les commentaires", "système d'exploitation de l'appareil : ", "Fabricant de l'appareil : ", "Modèle d'appareil : "},
    {"german", "DÄMMERTAL", "Hallo QMB,", "Spiel: ", "für Version: ", "schreibe dein Problem: ", "für das Niveau: ", "Kommentar: ", "in Bezug auf Problem oder Feedback", "Geräte-OS: ", "Gerätehersteller: ", "Gerätemodell: "},
    {"greek", "ΚΟΙΛΑΔΑ ΤΟΥ ΣΟΥΡΟΥΠΟΥ", "Γεια σας QMB,", "παιχνίδι: ", "για έκδοση: ", "γράψτε το πρόβλημά σας: ", "για επίπεδο: ", "σχόλιο: ", "σχετικά με την έκδοση ή την ανατροφοδότηση", "OS:", "κατασκευαστή συσκευών: ", "μοντέλο συσκευής: "},
    {"italian", "VALLE DEL CREPUSCOLO", "ciao QMB,", "gioco: ", "per versione: ", "scrivi il tuo problema: ", "per livello: ", "commento: ", "per quanto riguarda la questione o il feedback", "Sistema operativo del dispositivo: ", "produttore del dispositivo: ", "Modello del dispositivo: "},
    {"polish", "ZMIERZCHOWA DOLINA", "Witaj QMB,", "gra: ", "dla wersji: ", "napisz swój problem: ", "na poziom: ", "komentarz: ", "dotyczące problemu lub opinii", "System operacyjny:", "producent urządzenia: ", "model urządzenia: "},
    {"portuguese", "VALE DO CREPÚSCULO", "ola QMB,", "jogos: ", "para versão: ", "escreva seu problema: ", "para nível: ", "Comente: ", "Em relação à questão / feedback", "SO do dispositivo: ", "fabricante do dispositivo: ", "modelo do dispositivo: "},
    {"russian", "СУМЕРЕЧНАЯ ЛОЩИНА", "привет QMB,", "игра: ", "для версии: ", "написать свой вопрос: ", "для уровня: ", "комментарий: ", "относительно вопроса или обратной связи", "ОС устройства: ", "производитель устройств: ", "модель устройства: "},
    {"turkish", "ALACAKARANLIK VADİSİ", "merhaba QMB,", "oyun: ", "versiyon için: ", "Sorunu Yaz: ", "seviye için: ", "yorum Yap: ", "Sayı / Geri Bildirim", "Cihaz işletim sistemi:", "cihaz üreticisi: ", "cihaz modeli: "},
    {"chineses", "暮色谷", "你好QMB,", "游戏: ", "版本: ", "写下你的问题: ", "为水平: ", "评论: ", "关于问题或反馈", "设备OS： ", "设备制造商: ", "设备模型: "},
    {"chineseT", "暮色谷", "你好QMB,", "游戏: ", "版本: ", "写下你的问题: ", "為水平: ", "評論: ", "關於問題或反饋", "設備OS： ", "设备制造商: ", "設備模型: "},
    {"danish", "SKUMRINGSDALEN", "Hello QMB,", "spil: ", "for version: ", "skriv dit problem: ", "for niveau: ", "kommentar: ", "vedrørende spørgsmål eller feedback", "enhed os: ", "enhed producent: ", "enhedsmodel: "},
    {"japanese", "黄昏の谷", "こんにちはQMB,", "ゲーム: ", "バージョン: ", "あなたの問題を書く: ", "レベルの: ", "コメント: ", "問題やフィードバックに関して", "デバイスのOS：", "デバイスメーカー: ", "デバイスモデル: "},
    {"korean", "황혼의 골짜기", "안녕하십니까?,", "경기: ", "버전: ", "문제를 적어 라.: ", "수준: ", "논평: ", "문제 또는 피드백 관련", "장치 운영 체제 : ", "장치 제조업체: ", "장치 모델: "},
    {"malay", "LEMBAH SENJA", "hello QMB,", "permainan: ", "untuk versi: ", "tulis isu anda: ", "untuk tahap: ", "komen: ", "mengenai isu atau maklum balas", "peranti os: ", "pengeluar peranti: ", "model peranti: "},
    {"spanish", "VALLE DEL OCASO", "hola QMB,", "juego: ", "para la versión: ", "escribe tu problema: ", "para el nivel: ", "comentario: ", "con respecto a la cuestión o comentarios", "dispositivo os: ", "fabricante del dispositivo: ", "modelo de dispositivo: "},
    {"swedish", "SKYMNINGSDALEN", "hej QMB,", "spel: ", "för version: ", "skriv din fråga: ", "för nivå: ", "kommentar: ", "angående problem eller feedback", "enhet os:", "enhetstillverkare: ", "enhetsmodell: "},
    {"vietnamese", "THUNG LŨNG HOÀNG HÔN", "xin chào QMB,", "trò chơi: ", "cho phiên bản: ", "viết vấn đề của bạn: ", "cho cấp độ: ", "bình luận: ", "về vấn đề hoặc phản hồi", "thiết bị os:", "nhà sản xuất thiết bị: ", "mô hình thiết bị: "},
    {"dutch", "SCHEMERDAL", "hallo QMB,", "spel: ", "voor versie: ", "schrijf uw probleem op: ", "voor niveau: ", "commentaar: ", "over kwestie of feedback", "apparaat os:", "apparaatfabrikant: ", "apparaat model: "},
    {"czech", "SOUMRAČNÉ ÚDOLÍ", "ahoj QMB,", "hra: ", "pro verzi: ", "napište svůj problém: ", "pro úroveň: ", "komentář: ", "týkající se problému nebo zpětné vazby", "zařízení os:", "výrobce zařízení: ", "model zařízení: "},
    {"hebrew", "עמק הדמדומים", "שלום QMB,", "מִשְׂחָק: ", "לגרסה: ", "כתוב את הנושא שלך:", "לרמה: ", "תגובה : ", "לגבי נושא/משוב", "מערכת הפעלה של המכשיר:", "יצרן המכשיר: ", "דגם מכשיר : "},
    {"thailand", "หุบเขาสนธยา", "สวัสดี QMB,", "เกม: ", "สำหรับเวอร์ชั่น: ", "เขียนปัญหาของคุณ:", "สำหรับระดับ: ", "ความคิดเห็น: ", "เกี่ยวกับปัญหา / ข้อเสนอแนะ", "อุปกรณ์ OS: ", "ผู้ผลิตอุปกรณ์: ", "รุ่นอุปกรณ์: "},
    {"hungarian", "ALKONYVÖLGY", "szia qmb,", "Játszma, meccs: ", "verzióhoz: ", "Írja ki kérdését: ", "Szintre: ", "Megjegyzés: ", "A kiadásról / visszajelzésről", "Eszköz operációs rendszer: ", "Készülék gyártója: ", "Eszközmodell: "},
    {"indonesia", "LEMBAH SENJA", "halo qmb,,", "Permainan: ", "untuk versi: ", "Tulis Masalah Anda: ", "Untuk Level: ", "Komentar: ", "Mengenai Masalah / Umpan Balik", "OS Perangkat: ", "Produsen perangkat: ", "Model Perangkat: "},
    {"hindi", "गोधूलि घाटी", "हैलो QMB,", "खेल: ", "संस्करण के लिए: ", "अपना अंक लिखें:", "स्तर के लिए: ", "टिप्पणी : ", "समस्या / प्रतिक्रिया के संबंध में", "डिवाइस ओएस:", "डिवाइस निर्माता: ", "डिवाइस का मॉडल : "},
}};

}  // namespace

// The reference is to a constant with static storage, so it and every view inside the rows stay
// valid for the whole run, and nothing is copied. The size 26 is part of the type here, in the
// declaration and at the table itself, so a new language means changing all three. A row too many
// fails to compile, but a row too few compiles and leaves a last row of empty texts.
const std::array<SupportMailTexts, 26>& supportMailTable() { return kTexts; }

// The id must match byte for byte, case included: "chineses" finds its row, while "Chineses" finds
// none. The pointer leads into the constant table, so the caller neither frees it nor has to worry
// about how long it lasts. MenusPart::ContactDetails passes the shell's Language here and hands
// the row on to composeSupportMail.
const SupportMailTexts* supportMailTexts(std::string_view language) {
  // The rows are tried from the top and the first match ends the search, so the ids have to stay
  // distinct: a second row with the same id would never be reached. The loop variable must remain
  // a reference, because its address is returned; with a copy, the pointer would dangle as soon as
  // the function returned.
  for (const SupportMailTexts& row : kTexts)
    if (row.language == language) return &row;
  // There is no fallback to another language. The caller has to test for null before
  // dereferencing, since composeSupportMail takes a reference; ContactDetails then returns early
  // and keeps the mail fields it already had.
  return nullptr;
}

// The result depends on the two arguments alone. ContactDetails copies its four parts into the
// menus' fields, and supportMailMessage later reads the subject and body from there, so a change
// of language or device details reaches the mail only once ContactDetails has run again.
ComposedMail composeSupportMail(const SupportMailTexts& t, const DeviceDetails& device) {
  ComposedMail mail;
  // This comes first because the message below reads gameName back for its game line.
  mail.gameName = std::string(t.title);
  // Labels and values are joined with nothing between them, so any blank after a colon has to come
  // from the table. With the English row and version "1.2", the greeting and an empty line are
  // followed by "Game: DUSK HOLLOW" and "For Version: 1.2", then another empty line and the three
  // bare labels for issue, level and comment. Each view is wrapped in std::string because + does
  // not join a string and a string_view in C++17 or C++20.
  mail.message = std::string(t.greeting) + "\n\n" + std::string(t.gameLabel) + mail.gameName + "\n" +
                 std::string(t.versionLabel) + device.version + "\n\n" + std::string(t.issueLabel) + "\n" +
                 std::string(t.levelLabel) + "\n" + std::string(t.commentLabel);
  mail.subject = std::string(t.subject);
  // The finished message is appended here, so it must be built before this step. With the English
  // row, an os of "X 9" gives the first line "Device OS : X 9"; the Greek label has no trailing
  // blank and gives "OS:X 9". An empty detail leaves its label standing alone, and the line is
  // still there.
  mail.body = std::string(t.osLabel) + device.os + "\n" + std::string(t.manufacturerLabel) + device.manufacturer +
              "\n" + std::string(t.modelLabel) + device.model + "\n\n" + mail.message;
  return mail;
}

}  // namespace menus
