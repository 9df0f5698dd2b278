// The text-services host of the rich edit: the property bits it reports, its scroll-bar, colour, font,
// length and timer handling, and the interfaces it answers.
#include <gtest/gtest.h>

#include "test_richedit_support.h"

using namespace RichTest;

namespace {

// The first and third ids differ only in the last digit of the first field, F4 against F5, so the
// host has to compare whole ids to accept one and refuse the other.
const IID kTextHost = {0x13E670F4, 0x1A5A, 0x11CF, {0xAB, 0xEB, 0x00, 0xAA, 0x00, 0xB6, 0x5E, 0xA1}};
const IID kTextHostAlternate = {0xC5BDD8D0, 0xD26E, 0x11CE, {0xA8, 0x9E, 0x00, 0xAA, 0x00, 0x6C, 0xAD, 0xC5}};
const IID kTextHost2 = {0x13E670F5, 0x1A5A, 0x11CF, {0xAB, 0xEB, 0x00, 0xAA, 0x00, 0xB6, 0x5E, 0xA1}};

// A rich edit that records the messages it sends to its services.
class Recording : public Edit {
public:
    using Edit::Edit;
    // Notes the message and then passes it on unchanged, so the edit behaves as usual while being
    // watched.
    HRESULT TxSendMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) const override {
        sent.push_back({msg, wParam});
        return Edit::TxSendMessage(msg, wParam, lParam, result);
    }
    // The wParam must match too, which keeps one timer's ticks apart from those of another timer.
    int Count(UINT msg, WPARAM wParam) const {
        int n = 0;
        for (const auto& m : sent)
            n += m.first == msg && m.second == wParam ? 1 : 0;
        return n;
    }
    mutable std::vector<std::pair<UINT, WPARAM>> sent;
};

struct BitsCase {
    const char* name;
    LONG style;
    int wordWrap; // -1 untouched, else SetWordWrap after creation
    DWORD bits;
};

// Each row is checked for the exact set of bits, so an extra bit fails as surely as a missing one.
class RichEditHostBits : public ::testing::TestWithParam<BitsCase> {};

TEST_P(RichEditHostBits, ReportsTheStyleAndModes) {
    const BitsCase& c = GetParam();
    Host host(300, 200);
    Edit* edit = new Edit(&host.face, 1, CRect(10, 10, 210, 110));
    // The style goes in before the edit joins the window, but word wrap is changed afterwards, so
    // the rows cover both a starting value and a change to live services.
    edit->SetWinStyle(c.style);
    host.Add(edit);
    ASSERT_NE(edit->TextHost(), nullptr) << "the text services could not be created";
    if (c.wordWrap >= 0)
        edit->SetWordWrap(c.wordWrap);
    EXPECT_EQ(edit->PropertyBits(), c.bits) << std::hex << edit->PropertyBits();
}

constexpr LONG kDefault = WS_VSCROLL | ES_AUTOVSCROLL | ES_MULTILINE;

// Against the default 0x423, read-only adds 0x004 and password adds 0x010, while ES_NOHIDESEL
// clears 0x020. Either horizontal scrolling style, or SetWordWrap(FALSE), clears 0x400. The last
// row shows that SetWordWrap(TRUE) wins over ES_AUTOHSCROLL: 0x023 becomes 0x423 again.
INSTANTIATE_TEST_SUITE_P(Table, RichEditHostBits,
                         ::testing::Values(BitsCase{"default", kDefault, -1, 0x423},
                                           BitsCase{"autohscroll", kDefault | ES_AUTOHSCROLL, -1, 0x023},
                                           BitsCase{"hscroll", kDefault | WS_HSCROLL, -1, 0x023},
                                           BitsCase{"readonly", kDefault | ES_READONLY, -1, 0x427},
                                           BitsCase{"password", kDefault | ES_PASSWORD, -1, 0x433},
                                           BitsCase{"nohidesel", kDefault | ES_NOHIDESEL, -1, 0x403},
                                           BitsCase{"wrapOff", kDefault, FALSE, 0x023},
                                           BitsCase{"wrapOn", kDefault | ES_AUTOHSCROLL, TRUE, 0x423}),
                         [](const ::testing::TestParamInfo<BitsCase>& info) {
                             // Names for parameterised tests must be unique and made of letters,
                             // digits and underscores, so the names in the table may hold no
                             // spaces.
                             return std::string(info.param.name);
                         });

TEST(RichEditHost, LimitTextSetsTheMaximumAndStopsTyping) {
    Host host(300, 200);
    Edit* edit = host.Add(new Edit(&host.face, 1, CRect(10, 10, 210, 110)));
    ASSERT_NE(edit->TextHost(), nullptr);
    const struct {
        int limit;
        // Zero and negative limits both fall back to 0x7FFF, or 32767. The case with 5 has to stay
        // last, because its limit is still in force for the typing below.
        DWORD expected;
    } cases[] = {{0, 0x7FFF}, {-5, 0x7FFF}, {5, 5}};
    for (const auto& c : cases) {
        edit->SetLimitText(c.limit);
        DWORD length = 0;
        edit->TextHost()->TxGetMaxLength(&length);
        EXPECT_EQ(length, c.expected) << c.limit;
    }
    Click(host.hwnd(), 50, 50);
    Type(host.hwnd(), L"abcdefgh");
    EXPECT_STREQ(edit->GetTitle(), L"abcde");
}

TEST(RichEditHost, ScrollRangeShowsAndHidesTheVerticalBar) {
    Host host(300, 260);
    // Padding 5 on each side: the text rectangle is 200 px high.
    Edit* edit = host.Add(new Edit(&host.face, 1, CRect(10, 10, 210, 220)));
    ASSERT_NE(edit->TextHost(), nullptr);
    ASSERT_EQ(edit->ClientRect().Height(), 200);
    ITextHost* th = edit->TextHost();

    // A range of 500 is more than the 200 px of text height, so the bar shows; 150 fits and hides
    // it again.
    th->TxSetScrollRange(SB_VERT, 0, 500, TRUE);
    EXPECT_TRUE(edit->VBar()->IsVisible());
    EXPECT_EQ(edit->VBar()->GetScrollMaxRange(), 500);

    th->TxSetScrollRange(SB_VERT, 0, 150, TRUE);
    EXPECT_FALSE(edit->VBar()->IsVisible());
    // The text fits: a position change does not bring the bar back.
    th->TxSetScrollPos(SB_VERT, 0, TRUE);
    EXPECT_FALSE(edit->VBar()->IsVisible());

    // Hidden while the text still needs it: the position brings it back.
    th->TxSetScrollRange(SB_VERT, 0, 500, TRUE);
    th->TxShowScrollBar(SB_VERT, FALSE);
    EXPECT_FALSE(edit->VBar()->IsVisible());
    th->TxSetScrollPos(SB_VERT, 20, TRUE);
    EXPECT_TRUE(edit->VBar()->IsVisible());
}

TEST(RichEditHost, ColoursFontsAndExtent) {
    Host host(300, 200);
    Edit* edit = host.Add(new Edit(&host.face, 1, CRect(10, 10, 210, 110)));
    ASSERT_NE(edit->TextHost(), nullptr);
    ITextHost* th = edit->TextHost();

    for (int index = 0; index <= COLOR_MENUBAR; ++index) {
        // The first system colour that is pure black must come back as 1 instead of 0. One such
        // colour is enough, and if the current theme has none, nothing is checked here.
        if (::GetSysColor(index) == 0) {
            EXPECT_EQ(th->TxGetSysColor(index), 0x000001u) << index;
            break;
        }
    }

    const CHARFORMATW* cf = nullptr;
    edit->SetFont(L"Open Sans", 14, TRUE, FALSE, FALSE);
    th->TxGetCharFormat(&cf);
    ASSERT_NE(cf, nullptr);
    EXPECT_TRUE(cf->dwEffects & CFE_BOLD);
    // The pointer is typed as the older, shorter structure, but its size field must announce the
    // extended one.
    EXPECT_EQ(cf->cbSize, sizeof(CHARFORMAT2W));
    EXPECT_EQ(cf->dwMask, 0xF8000007u);
    edit->SetFont(L"Open Sans", 14, FALSE, FALSE, FALSE);
    th->TxGetCharFormat(&cf);
    EXPECT_FALSE(cf->dwEffects & CFE_BOLD);
    EXPECT_STREQ(cf->szFaceName, L"Open Sans");

    edit->SetTextColor(Gdiplus::Color(255, 0, 0, 0));
    th->TxGetCharFormat(&cf);
    // Black text is reported as 1, the same rule as for the system colours above.
    EXPECT_EQ(cf->crTextColor, 0x000001u);

    // The extent is the text rectangle in HIMETRIC: never a division by zero pixels per inch.
    SIZEL extent = {0, 0};
    th->TxGetExtent(&extent);
    const CRect client = edit->ClientRect();
    // An inch is 2540 HIMETRIC units, so at 96 pixels per inch a pixel is about 26.5 units. The
    // factor 20 is a lower bound that holds below 127 pixels per inch.
    EXPECT_GT(extent.cx, client.Width() * 20);
    EXPECT_GT(extent.cy, client.Height() * 20);
}

TEST(RichEditHost, AnswersItsInterfacesOnly) {
    Host host(300, 200);
    Edit* edit = host.Add(new Edit(&host.face, 1, CRect(10, 10, 210, 110)));
    ITextHost* th = edit->TextHost();
    ASSERT_NE(th, nullptr);
    // Reads the reference count by taking one and giving it back, so base is the resting count
    // plus one. After a successful query, AddRef() must give base + 1; the two releases then undo
    // both references.
    const ULONG base = th->AddRef();
    th->Release();
    for (const IID& iid : {IID_IUnknown, kTextHost, kTextHostAlternate}) {
        void* p = nullptr;
        ASSERT_EQ(th->QueryInterface(iid, &p), S_OK);
        EXPECT_EQ(p, static_cast<void*>(th));
        EXPECT_EQ(th->AddRef(), base + 1);
        th->Release();
        th->Release();
    }
    // Starts as a non-null value so that the null below proves the failed query cleared it.
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(th->QueryInterface(kTextHost2, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
}

// Covers the three states in turn: nothing set, a character set, and zero set, which must bring
// back the first default and not be passed on as a zero character.
TEST(RichEditHost, PasswordCharacterIsTheOwnersNeverZero) {
    Host host(300, 200);
    Edit* edit = host.Add(new Edit(&host.face, 1, CRect(10, 10, 210, 110)));
    ASSERT_NE(edit->TextHost(), nullptr);
    WCHAR ch = 0;
    edit->TextHost()->TxGetPasswordChar(&ch);
    EXPECT_EQ(ch, 0xA1F1);
    edit->SetPassWordChar(L'*');
    edit->TextHost()->TxGetPasswordChar(&ch);
    EXPECT_EQ(ch, L'*');
    edit->SetPassWordChar(0);
    edit->TextHost()->TxGetPasswordChar(&ch);
    EXPECT_EQ(ch, 0xA1F1);
}

TEST(RichEditHost, ServiceTimersTickAsWmTimerUntilKilled) {
    Host host(300, 200);
    Recording* edit = host.Add(new Recording(&host.face, 1, CRect(10, 10, 210, 110)));
    ASSERT_NE(edit->TextHost(), nullptr);
    ASSERT_TRUE(edit->TextHost()->TxSetTimer(7, 20));
    // Waits for two ticks, to show that the timer repeats, and allows up to five seconds so that a
    // slow machine does not fail it.
    EXPECT_TRUE(VexilTest::PumpUntil([&] { return edit->Count(WM_TIMER, 7) >= 2; }, 5000));
    edit->TextHost()->TxKillTimer(7);
    // Ticks already queued when the timer was killed are let through first. Only then is the count
    // taken, and it must not move during a wait that would have held several 20 ms ticks.
    VexilTest::PumpMessages(50);
    const int after = edit->Count(WM_TIMER, 7);
    VexilTest::PumpMessages(150);
    EXPECT_EQ(edit->Count(WM_TIMER, 7), after);
}

// The manager has no window, so the services may or may not come into being. The title must hold
// either way, and the extent is checked only if there is a host to ask.
TEST(RichEditHost, ManagerWithoutAWindow) {
    DUI::PaintManager pm;
    Face face(&pm);
    Edit* edit = new Edit(&face, 1, CRect(0, 0, 200, 40));
    pm.AddControl(edit);
    edit->SetTitle(L"text");
    EXPECT_STREQ(edit->GetTitle(), L"text");
    edit->SetRect(CRect(0, 0, 300, 80));
    if (edit->TextHost()) {
        SIZEL extent = {0, 0};
        edit->TextHost()->TxGetExtent(&extent);
        EXPECT_GT(extent.cx, 0);
    }
    // The edit was built with a pointer to face, which is destroyed before pm because it is
    // declared later. The edit is taken out here, while both still exist.
    pm.RemoveControl(edit);
}

} // namespace
