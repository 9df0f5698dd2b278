// ReporteCtrl, MouseKeyCtrl and MouseCtrl: item rectangles, hover and selection, notifications with the
// item index, the row tooltip and the call-out boxes.
#include "MCodes.h"
#include "MKeyPanels.h"
#include "TestSupport.h"
#include "test_device_support.h"
#include "test_input_support.h"

using device_test::Parent;
using device_test::Render;
using device_test::Rgb;
using DUI::MouseCtrl;
using DUI::MouseKeyCtrl;
using DUI::ReporteCtrl;
using panel_test::HostWindow;
using VexilTest::NearColor;
using VexilTest::TestDib;

namespace {

const uint32_t kSelect = 0xFF5019;
const uint32_t kButton = 0x231C14;

struct Notified {
    UINT code;
    UINT wParam;
};

// Copies in arrival order, so comparing the result with a list of expected values checks the order
// and the number of notifications as well as their contents.
std::vector<Notified> Codes(const Parent& parent) {
    std::vector<Notified> out;
    for (const auto& n : parent.notifications)
        out.push_back({n.code, n.wParam});
    return out;
}

// std::vector's own comparison needs this; it is found because it sits in the same namespace as
// Notified.
bool operator==(const Notified& a, const Notified& b) {
    return a.code == b.code && a.wParam == b.wParam;
}

class Callouts : public MouseCtrl {
public:
    using MouseCtrl::MouseCtrl;
    // The index is used unchecked. The rectangle belongs to the last layout: further down it loses
    // 2 px in width after a repaint with the item highlighted.
    CRect LabelOf(int i) const { return m_items[i]->labelRect; }
};

} // namespace

TEST(ReportRates, AClickSelectsTheButtonUnderThePointerAndOutlinesIt) {
    HostWindow host(500, 40);
    Parent parent;
    ReporteCtrl* rates = host.Adopt(new ReporteCtrl(&parent, 70, CRect(0, 0, 500, 40)));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rates->AddItem(L"Hz", 125 << i, i), i);
    TestDib dib(500, 40);
    dib.Fill(0xFFFFFFFF);
    Render(rates, dib);
    // Buttons repeat every 120 px, so 11 + 120 * i is near the left edge inside button i: 11, 131
    // and 371 are buttons 0, 1 and 3.
    EXPECT_TRUE(NearColor(dib.Pixel(11, 20), kButton, 10));
    EXPECT_TRUE(NearColor(dib.Pixel(131, 20), kButton, 10));

    host.Click(181, 20);
    std::vector<Notified> expected = {{DUI::MNC_PRESSED, 1}, {DUI::MNC_CLICKED, 1}};
    EXPECT_EQ(Codes(parent), expected);
    EXPECT_EQ(rates->GetSelectItem(), 1);
    Render(rates, dib);
    EXPECT_TRUE(NearColor(dib.Pixel(131, 20), kSelect, 40)) << std::hex << dib.Pixel(131, 20);
    EXPECT_TRUE(NearColor(dib.Pixel(11, 20), kButton, 10));
    EXPECT_TRUE(NearColor(dib.Pixel(371, 20), kButton, 10));
    EXPECT_EQ(Rgb(dib.Pixel(120, 20)), 0xFFFFFFu); // between two buttons
    EXPECT_EQ(Rgb(dib.Pixel(480, 20)), 0xFFFFFFu);

    // A press beside every button reports nothing and keeps the selection.
    parent.notifications.clear();
    host.Click(480, 20);
    EXPECT_TRUE(parent.notifications.empty());
    EXPECT_EQ(rates->GetSelectItem(), 1);

    // The lookup goes by value, not by index. No item holds 999, so the selection stays at 1; 500
    // is 125 << 2 and selects item 2.
    rates->SetSelectItemValue(999);
    EXPECT_EQ(rates->GetSelectItem(), 1);
    rates->SetSelectItemValue(500);
    EXPECT_EQ(rates->GetSelectItem(), 2);
    EXPECT_EQ(rates->GetItemKeyValue(3), 1000);
    EXPECT_EQ(rates->GetItemKeyName(0), CString(L"Hz"));
}

TEST(ReportRates, BadIndexesAndEmptyListsDoNothing) {
    HostWindow host(500, 40);
    Parent parent;
    ReporteCtrl* rates = host.Adopt(new ReporteCtrl(&parent, 70, CRect(0, 0, 500, 40)));
    rates->AddItem(L"A", 1, 0);
    // With one item only index 0 is valid; the loop tries one below, one past the end and one far
    // beyond.
    for (int bad : {-1, 1, 10000}) {
        const int before = parent.rerenders;
        rates->SetItemText(bad, L"X");
        EXPECT_EQ(parent.rerenders, before) << bad;
        EXPECT_EQ(rates->GetItemKeyValue(bad), 0) << bad;
        EXPECT_TRUE(rates->GetItemKeyName(bad).IsEmpty()) << bad;
    }
    const int before = parent.rerenders;
    rates->SetItemText(0, L"A"); // the same text: no repaint
    EXPECT_EQ(parent.rerenders, before);
    rates->SetItemText(0, L"B");
    EXPECT_EQ(rates->GetItemKeyName(0), CString(L"B"));

    EXPECT_EQ(rates->DeleteAllItems(), 1);
    EXPECT_EQ(rates->GetSelectItem(), -1);
    TestDib dib(500, 40);
    Render(rates, dib);
    host.Click(50, 20);
    host.Wheel(50, 20, true);
    EXPECT_TRUE(parent.notifications.empty());
}

TEST(KeyList, ScaledRowsPressesBesideThemAndTheRowTooltip) {
    const std::wstring skin =
        VexilTest::WriteSkinStrip(L"test_keylist_rows.png", 4, 4, {0xFF204080, 0xFF80C040});
    ASSERT_FALSE(skin.empty());
    HostWindow host(300, 300);
    Parent parent;
    MouseKeyCtrl* keys = host.Adopt(new MouseKeyCtrl(&parent, 71, CRect(0, 0, 300, 300)));
    ASSERT_TRUE(keys->SetImage(L"test_keylist_rows.png", 2));
    keys->SetScaleValue(1.5f);
    keys->AddItem(L"Left", L"Primary click", 1);
    keys->AddItem(L"Right", L"Context menu", 2);
    keys->AddItem(L"Wheel", L"Middle click", 3);
    TestDib dib(300, 300);
    dib.Fill(0xFF000000);
    Render(keys, dib);
    // At scale 1.5 the rows are 55 px apart. Offsets 2 and 42 fall inside a row and 50 in the gap,
    // so the drawn part ends somewhere between 43 and 50.
    for (int top : {0, 55, 110}) {
        EXPECT_TRUE(NearColor(dib.Pixel(295, top + 2), 0x204080, 12))
            << top << " " << std::hex << dib.Pixel(295, top + 2);
        EXPECT_TRUE(NearColor(dib.Pixel(295, top + 42), 0x204080, 12)) << top;
        EXPECT_EQ(Rgb(dib.Pixel(295, top + 50)), 0u) << top; // the gap under the row
    }

    host.Move(150, 60);
    host.Move(152, 62);
    // Both points are in row 1, which starts at y 55. The tooltip is the item's description, not
    // its name Right.
    EXPECT_EQ(InputTest::TooltipText(host.pm), L"Context menu");
    Render(keys, dib);
    // y 57 is the same offset of 2 into row 1, which now shows the second frame of the strip
    // because the pointer is on it.
    EXPECT_TRUE(NearColor(dib.Pixel(295, 57), 0x80C040, 12));
    host.Move(150, 250); // below the rows
    EXPECT_EQ(InputTest::TooltipText(host.pm), L"");

    host.Click(150, 60);
    EXPECT_EQ(keys->GetSelectItem(), 1);
    parent.notifications.clear();
    host.Move(150, 250);
    // Unlike the report rate buttons above, a press beside the rows does notify, with -1 for the
    // index, and clears the selection.
    host.Press(150, 250);
    ASSERT_FALSE(parent.notifications.empty());
    EXPECT_EQ(parent.notifications[0].code, static_cast<UINT>(DUI::MNC_PRESSED));
    EXPECT_EQ(static_cast<int>(parent.notifications[0].wParam), -1);
    EXPECT_EQ(keys->GetSelectItem(), -1);
    host.Release(150, 250);

    // The first argument is the key value given to AddItem: 3 is the row Wheel at index 2. An
    // unknown key also returns 1, so the result does not tell whether a row was found.
    EXPECT_EQ(keys->SetItemKeyDesc(3, L"Back"), 1);
    EXPECT_EQ(keys->SetItemKeyDesc(42, L"Nobody"), 1);
    host.Move(150, 115);
    host.Move(151, 116);
    EXPECT_EQ(InputTest::TooltipText(host.pm), L"Back");
}

TEST(Callouts, LabelBoxesFollowTheSideAndOnlyTheLabelTakesTheMouse) {
    HostWindow host(400, 200);
    Parent parent;
    Callouts* callouts = host.Adopt(new Callouts(&parent, 72, CRect(0, 0, 400, 200)));
    callouts->AddItem(L"Right", 1, 1, CPoint(100, 50), CPoint(200, 50));
    callouts->AddItem(L"Left", 2, 0, CPoint(100, 150), CPoint(200, 150));
    EXPECT_EQ(callouts->GetItemCount(), 2);
    TestDib dib(400, 200);
    dib.Fill(0xFF000000);
    Render(callouts, dib);
    // The box is centred on the line, 13 px to each side. With 1 as the third argument it starts 1
    // px right of the second point, 200 + 1; with 0 it ends 1 px left of the first, 100 - 1.
    EXPECT_EQ(callouts->LabelOf(0), CRect(201, 37, 267, 63));
    EXPECT_EQ(callouts->LabelOf(1), CRect(33, 137, 99, 163));
    EXPECT_TRUE(NearColor(dib.Pixel(150, 50), 0xFFFFFF, 16)); // the white leader line
    EXPECT_TRUE(NearColor(dib.Pixel(95, 50), 0xFFFFFF, 16));  // the dot's left edge

    host.Click(150, 50); // on the line
    EXPECT_TRUE(parent.notifications.empty());
    host.Click(60, 150);
    std::vector<Notified> expected = {{DUI::MNC_PRESSED, 1}, {DUI::MNC_CLICKED, 1}};
    EXPECT_EQ(Codes(parent), expected);
    Render(callouts, dib);
    EXPECT_EQ(callouts->LabelOf(1), CRect(33, 137, 97, 163)); // narrower while highlighted
    // Highlighting also recolours the item's leader line, sampled here at its middle.
    EXPECT_TRUE(NearColor(dib.Pixel(150, 150), kSelect, 40));

    // A new place shows at the next repaint request; the move itself asks for none.
    const int before = parent.rerenders;
    callouts->SetRect(CRect(0, 0, 400, 200));
    EXPECT_EQ(parent.rerenders, before + 1); // SetRect's own request only
}
