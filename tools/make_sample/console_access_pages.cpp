// The log-in page, the two password pages and the e-mail and synthesiser pages they guard.
#include "tools/make_sample/console_pages.h"

namespace sample::console {
namespace {

// The console fills these boxes and writes the typed text into them.
constexpr Box kLoginBox{175, 293, 283, 306};
constexpr Box kPasswordBox{330, 172, 439, 186};

// Lays the panel out by fixed distances from the input box, so panel, words and frame move with
// it: kLoginBox gives a panel from (45, 253) to (323, 336). The inside of the box is left for the
// caller to fill afterwards, as the pages use different colours.
void Prompt(Draft& d, Box box, const std::string& question)
{
    Canvas& c = d.Backdrop();
    c.Fill(Box{box.left - 130, box.top - 40, box.right + 40, box.bottom + 30}, kLightGrey);
    c.Frame(Box{box.left - 130, box.top - 40, box.right + 40, box.bottom + 30}, kBlue, 2);
    d.Label(box.left - 120, box.top - 34, question, 13, kNavy);
    d.Label(box.left - 120, box.top - 3, "Password", 12, kGaugeInk);
    // Two pixels thick and two pixels outside the box, so the frame takes nothing from the area
    // typed into.
    c.Frame(Box{box.left - 2, box.top - 2, box.right + 2, box.bottom + 2}, kNavy, 2);
    d.Label(box.left - 120, box.bottom + 10, "Type, then press Enter", 11, kGaugeInk);
}

}  // namespace

// Gives back an unfinished page: the caller draws its body between the two navy lines, then adds
// it to the book. The log-in page passes false and so gets no Menu button.
Draft MainPage(const Book& book, const std::string& name, const std::string& title, bool menuButton)
{
    Draft d(book.Font(), name, kMainWidth, kMainHeight, kWhite);
    Canvas& c = d.Backdrop();
    c.Fill(Box{0, 36, kMainWidth, 38}, kNavy);
    c.Fill(Box{0, 436, kMainWidth, 438}, kNavy);
    d.Title(title);
    if (menuButton) d.Button("tomenu", "Menu", Box{474, 444, 558, 472}, Jump("menuscreen"));
    d.ExitButton();
    return d;
}

// Jumps name their page by its string, and the inbox names "email1" before that page is added, so
// a renamed page needs its jumps changed too.
void AppendAccessPages(Book& book)
{
    Draft initial = MainPage(book, "initial", "Vivarn 4 control computer", false);
    // Painted before the prompt, whose panel starts at row 253 and covers the ramp's last seven
    // rows.
    initial.Backdrop().VerticalRamp(Box{0, 40, kMainWidth, 260}, kSeaRamp + 20, 40);
    initial.Label(60, 120, "Vivarn 4", 40, kWhite);
    initial.Label(60, 180, "Environmental control for the four biomes", 14, kWhite);
    Prompt(initial, kLoginBox, "Log in to the console");
    initial.Backdrop().Fill(kLoginBox, kWhite);
    book.Add(initial);

    for (const char* page : {"emailpw", "synthpw"}) {
        const bool mail = std::string(page) == "emailpw";
        Draft d = MainPage(book, page, mail ? "Mail: locked" : "Synthesiser: locked");
        Prompt(d, kPasswordBox, mail ? "The mailbox is locked" : "The synthesiser is locked");
        d.Backdrop().Fill(kPasswordBox, kOffWhite);
        book.Add(d);
    }

    Draft inbox = MainPage(book, "emailin", "Mail: inbox");
    inbox.Backdrop().Fill(Box{40, 60, 600, 420}, kLightGrey);
    inbox.Label(56, 70, "Inbox", 16, kNavy);
    // This item and the next share one box: the same message line, unread and opened.
    inbox.ItemButton("bolder", "New message: unread", Box{56, 100, 236, 124}, Named(), kClickSound,
                     true);
    inbox.ItemButton("extra", "Message: opened", Box{56, 100, 236, 124}, Named(), kClickSound,
                     true);
    // Group 17: the date line the console writes the arrival date on, at (253, 116).
    inbox.Tile("17_date", Box{246, 110, 420, 134}, kNavy, "");
    inbox.Button("read", "Read mail", Box{56, 380, 176, 408}, Jump("email1"));
    book.Add(inbox);

    Draft mail = MainPage(book, "email1", "Mail: message 1");
    mail.Backdrop().Fill(Box{40, 60, 600, 420}, kOffWhite);
    mail.Label(56, 80, "From: the biome maintenance team", 14, kNavy);
    mail.Label(56, 110, "The scrubbers of the dead biome need attention.", 13, kGaugeInk);
    mail.Button("inbox", "Inbox", Box{56, 380, 156, 408}, Jump("emailin"));
    book.Add(mail);

    Draft synth = MainPage(book, "synth1", "Synthesiser");
    synth.Backdrop().Fill(Box{40, 60, 600, 420}, kOffWhite);
    synth.Label(56, 80, "Synthesiser ready", 14, kNavy);
    // Bars 40 wide with gaps of 20, the last from 500 to 540, inside the panel. Their colours run
    // up to kSlateRamp + 42, so the ramp must reach that far.
    for (int32_t k = 0; k < 8; ++k)
        synth.Backdrop().Fill(Box{80 + 60 * k, 160, 120 + 60 * k, 320}, kSlateRamp + 6 * k);
    book.Add(synth);
}

}  // namespace sample::console
