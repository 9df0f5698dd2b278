// MControlFont: defaults from the library-wide settings, repaint requests of its setters, the skin strip from
// the manager's cache, the cached GDI font and the font family copy.
#include <gtest/gtest.h>

#include <cwchar>

#include "Manager.h"
#include "test_paint_support.h"

using namespace PaintTest;

namespace {

// A parent that counts repaint requests.
class CountingParent : public DUI::MObject {
public:
    // Records the request and paints or forwards nothing, so the counters show exactly what a
    // control sent to its parent. The control pointer is ignored: two controls sharing one parent
    // add to the same counters.
    LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl*) override {
        ++requests;
        rerenders += bRerender ? 1 : 0;
        last = rc;
        return 0;
    }
    int requests = 0;
    int rerenders = 0;
    CRect last;
};

// Makes inherited members reachable from the tests through using-declarations. DrawControl is
// empty, so checks on this class rest on stored state and parent requests, not on pixels.
class Plain : public DUI::MControlFont {
public:
    using MControlFont::GetLineAlignment;
    using MControlFont::GetStringAlignment;
    using MControlFont::m_pTextBrush;
    using MControlFont::MControlFont;

protected:
    void DrawControl(HDC&, CRect) override {}
};

// Reads a font's attributes back from GDI. The structure starts zeroed, so if GetObjectW fails the
// caller sees height 0 and an empty face name instead of stack garbage.
LOGFONTW FontOf(HFONT font) {
    LOGFONTW lf = {};
    ::GetObjectW(font, sizeof(lf), &lf);
    return lf;
}

} // namespace

TEST(ControlFont_Defaults, TakesTheLibraryFontAtConstruction) {
    const CString face = DUI::Manager::GetFontName();
    const int size = DUI::Manager::GetFontWidth();
    Plain before(nullptr, 1, CRect(0, 0, 10, 10));
    DUI::Manager::SetFont(CString(L"Liberation Sans"), 18);
    Plain after(nullptr, 2, CRect(0, 0, 10, 10), L"Title");
    // The font setting is shared by the whole library, so it is put back before the first check; a
    // failing ASSERT below returns early and would otherwise leave size 18 to later tests.
    DUI::Manager::SetFont(face, size);

    EXPECT_EQ(after.GetFontWidth(), 18);
    EXPECT_EQ(after.GetTextFont(), CString(L"Liberation Sans"));
    // Built before SetFont, this control still reports the old values: the settings are copied at
    // construction, not looked up on each call.
    EXPECT_EQ(before.GetFontWidth(), size);
    EXPECT_EQ(before.GetTextFont(), face);
    EXPECT_EQ(after.GetTitle(), CString(L"Title"));
    EXPECT_TRUE(before.GetTitle().IsEmpty());
    EXPECT_EQ(after.GetTextColor().GetValue(), 0xFFFFFFFFu);
    ASSERT_NE(after.m_pTextBrush, nullptr);
    // Starting at 9, a value neither check expects, proves that GetAlignment writes both outputs.
    UINT h = 9, v = 9;
    after.GetAlignment(h, v);
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(v, 4u);
    EXPECT_EQ(after.GetImageCount(), 4);
    EXPECT_EQ(after.GetImage(), nullptr);
    EXPECT_STREQ(after.GetImagePath(), L"");
}

TEST(ControlFont_Setters, AlignmentAsksForOneRerenderPerChange) {
    CountingParent parent;
    Plain c(&parent, 1, CRect(0, 0, 40, 20));
    c.SetAlignment(1);
    EXPECT_EQ(parent.requests, 1);
    EXPECT_EQ(parent.rerenders, 1);
    EXPECT_EQ(parent.last, CRect(0, 0, 40, 20));
    c.SetAlignment(1);
    EXPECT_EQ(parent.requests, 1);
    c.SetVAlignment(8);
    // Both values are already stored by now, so this call adds nothing: the total goes from 1 to 2
    // through SetVAlignment alone.
    c.SetAlignment(1, 8);
    EXPECT_EQ(parent.requests, 2);
    UINT h = 0, v = 0;
    c.GetAlignment(h, v);
    EXPECT_EQ(h, 1u);
    EXPECT_EQ(v, 8u);
    EXPECT_EQ(c.GetStringAlignment(), Gdiplus::StringAlignmentCenter);
    EXPECT_EQ(c.GetLineAlignment(), Gdiplus::StringAlignmentFar);

    // Hiding must not send a request either, since the total checked below is still 2.
    c.SetVisible(FALSE, FALSE);
    c.SetAlignment(2);
    EXPECT_EQ(parent.requests, 2); // hidden: stored without a request
    EXPECT_EQ(c.GetStringAlignment(), Gdiplus::StringAlignmentFar);
}

TEST(ControlFont_Setters, TitleAndColour) {
    CountingParent parent;
    Plain c(&parent, 1, CRect(0, 0, 40, 20), L"abc");
    // A null title is accepted as an empty one and still counts as a change that needs a
    // re-render.
    c.SetTitle(nullptr);
    EXPECT_TRUE(c.GetTitle().IsEmpty());
    EXPECT_EQ(parent.rerenders, 1);
    c.SetTitle(L"xyz");
    EXPECT_EQ(c.GetTitle(), CString(L"xyz"));

    c.SetTextColor(Gdiplus::Color(0x80112233));
    EXPECT_EQ(parent.requests, 2); // no request for the colour
    ASSERT_NE(c.m_pTextBrush, nullptr);
    Gdiplus::Color brushColor;
    // The existing brush must follow the new colour, alpha included: 0x80 comes back with the RGB
    // part.
    c.m_pTextBrush->GetColor(&brushColor);
    EXPECT_EQ(brushColor.GetValue(), 0x80112233u);
}

// --- skin strip ---

TEST(ControlFont_Image, NeedsAManager) {
    Plain c(nullptr, 1, CRect(0, 0, 30, 30));
    EXPECT_FALSE(c.SetImage(L"img_spin_up.png", 4));
    EXPECT_FALSE(c.SetImage(1234, CString(L"PNG"), 4));
    EXPECT_EQ(c.GetImage(), nullptr);
}

TEST(ControlFont_Image, StripFramesComeFromTheCache) {
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"controlfont_spin_up.png", 30, 30,
                                           {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080})
                     .empty());
    Host host(100, 60);
    CountingParent parent;
    Plain c(&parent, 1, CRect(0, 0, 30, 30));
    // This control is not added to the host's manager, so the manager is handed over directly;
    // SetImage fails without one. As locals, the controls are destroyed before the parent and host
    // they point to.
    c.SetManager(&host.pm());
    EXPECT_TRUE(c.SetImage(L"controlfont_spin_up.png", 4));
    EXPECT_EQ(parent.rerenders, 1);
    EXPECT_NE(c.GetImage(), nullptr);
    EXPECT_EQ(c.GetImageSize(), CSize(30, 30));
    EXPECT_EQ(c.GetImageCount(), 4);

    // Changes the count only. Frames are not cut again: the 120-pixel strip divided by 8 would
    // give a width of 15, yet the size stays 30.
    c.SetImageCount(8);
    EXPECT_EQ(c.GetImageCount(), 8);
    EXPECT_EQ(c.GetImageSize(), CSize(30, 30));

    // A second control shares the record: its frames keep the first request's width, its count is its own.
    Plain other(&parent, 2, CRect(40, 0, 70, 30));
    other.SetManager(&host.pm());
    // Cutting the strip by this control's own count would give 120 / 2 = 60 pixels per frame; the
    // shared record keeps 30.
    EXPECT_TRUE(other.SetImage(L"controlfont_spin_up.png", 2));
    EXPECT_EQ(other.GetImage(), c.GetImage());
    EXPECT_EQ(other.GetImageSize(), CSize(30, 30));
    EXPECT_EQ(other.GetImageCount(), 2);

    // Hidden: loaded without a request.
    other.SetVisible(FALSE, FALSE);
    EXPECT_TRUE(other.SetImage(L"controlfont_spin_up.png", 4));
    // One re-render came from each control's first load.
    EXPECT_EQ(parent.rerenders, 2);
}

TEST(ControlFont_Image, FailuresKeepThePreviousImage) {
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"controlfont_two.png", 10, 10, {0xFFFF0000, 0xFF00FF00}).empty());
    Host host(100, 60);
    Plain* c = host.pm().Add(new Plain(host.face(), 1, CRect(0, 0, 30, 30)));
    ASSERT_TRUE(c->SetImage(L"controlfont_two.png", 2));
    Gdiplus::Image* image = c->GetImage();
    EXPECT_FALSE(c->SetImage(L"controlfont_missing.png", 2));
    // The file itself loads, as shown above, so the zero frame count alone causes this refusal.
    EXPECT_FALSE(c->SetImage(L"controlfont_two.png", 0));
    EXPECT_FALSE(c->SetImage(4321, CString(L"PNG"), 1));
    EXPECT_FALSE(c->SetImage(4321, CString(L"PNG"), 0));
    // The same pointer shows that no failed call released or replaced the image, and the count of
    // 2 shows that the rejected counts 0 and 1 were not stored.
    EXPECT_EQ(c->GetImage(), image);
    EXPECT_EQ(c->GetImageCount(), 2);
    EXPECT_EQ(c->GetImageSize(), CSize(10, 10));
}

// --- GDI font ---

TEST(ControlFont_GdiFont, CachedUntilClearedOrDropped) {
    Plain c(nullptr, 1, CRect(0, 0, 10, 10));
    c.SetFont(L"Liberation Sans", 20, Gdiplus::FontStyleRegular);
    HFONT first = c.GetGDIFont();
    ASSERT_NE(first, nullptr);
    // A negative lfHeight asks GDI for character height rather than cell height, so width setting
    // 20 becomes -20.
    EXPECT_EQ(FontOf(first).lfHeight, -20);
    EXPECT_EQ(FontOf(first).lfWeight, FW_NORMAL);

    // The new style is stored but does not drop the cached font; the old handle comes back until
    // ClearGDIFont forces a rebuild.
    c.SetFontStyle(Gdiplus::FontStyleBold);
    EXPECT_EQ(c.GetGDIFont(), first);
    c.ClearGDIFont();
    HFONT bold = c.GetGDIFont();
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(FontOf(bold).lfWeight, FW_BOLD);

    c.SetTextFont(CString(L"Open Sans"));
    EXPECT_EQ(c.GetGDIFont(), bold); // SetTextFont keeps the cached font
    // Unlike SetTextFont, this drops the cached font. The rebuild reads all current settings, so
    // the face name set earlier appears now together with the new height.
    c.SetFontWidth(11);
    HFONT smaller = c.GetGDIFont();
    EXPECT_EQ(FontOf(smaller).lfHeight, -11);
    EXPECT_STREQ(FontOf(smaller).lfFaceName, L"Open Sans");
}

TEST(ControlFont_GdiFont, StyleBitsAndALongFaceName) {
    Plain c(nullptr, 1, CRect(0, 0, 10, 10));
    const wchar_t* longFace = L"An Extremely Long Font Face Name That Goes On";
    c.SetFont(longFace, 16,
              static_cast<Gdiplus::FontStyle>(Gdiplus::FontStyleBold | Gdiplus::FontStyleItalic |
                                              Gdiplus::FontStyleUnderline));
    const LOGFONTW lf = FontOf(c.GetGDIFont());
    // lfFaceName has room for 32 characters including the terminator, so a longer name must be cut
    // to 31 and stay terminated.
    EXPECT_EQ(std::wcslen(lf.lfFaceName), 31u);
    EXPECT_EQ(std::wcsncmp(lf.lfFaceName, longFace, 31), 0);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_TRUE(lf.lfUnderline);
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    // A font is already cached here, so seeing the new face without ClearGDIFont shows that
    // SetFontName drops the cache.
    c.SetFontName(CString(L"Liberation Sans"));
    EXPECT_STREQ(FontOf(c.GetGDIFont()).lfFaceName, L"Liberation Sans");
}

// --- GDI+ font family ---

TEST(ControlFont_Family, RegisteredFaceDrawsTextAndTheControlKeepsItsOwnCopy) {
    if (::GetFileAttributesW((VexilTest::GetExeFolder() + L"font\\OpenSans-Regular.ttf").c_str()) ==
        INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "font\\ is not beside the test executable";
    Host host(200, 60);
    TextControl* text = host.pm().Add(new TextControl(host.face(), 1, CRect(0, 0, 200, 60), L"Hello"));
    text->SetFont(L"Open Sans", 24, Gdiplus::FontStyleRegular);
    Gdiplus::FontFamily* family = text->GetFontFamily(L"Open Sans");
    ASSERT_NE(family, nullptr);
    // A pointer different from the manager's own family shows that the control holds a separate
    // copy.
    EXPECT_NE(family, host.pm().FindTempFont(L"Open Sans"));

    FrameDib dib(200, 60);
    Render(host, dib);
    EXPECT_TRUE(text->drewText);
    // Text is white by default, so near-white pixels count as ink; the wide tolerance also takes
    // in softened glyph edges. The one-pixel inset leaves out the border of the picture.
    const int ink =
        dib.Count(RECT{1, 1, 199, 59}, [](uint32_t p) { return VexilTest::NearColor(p, 0xFFFFFF, 90); });
    EXPECT_GT(ink, 30);
}

TEST(ControlFont_Family, UnknownFaceGivesNullAndDrawsNothing) {
    Host host(200, 60);
    TextControl* text = host.pm().Add(new TextControl(host.face(), 1, CRect(0, 0, 200, 60), L"Hello"));
    text->SetFont(L"Vexil No Such Face", 24, Gdiplus::FontStyleRegular);
    EXPECT_EQ(text->GetFontFamily(L"Vexil No Such Face"), nullptr);
    FrameDib dib(200, 60);
    Render(host, dib);
    EXPECT_FALSE(text->drewText);
    const int ink =
        dib.Count(RECT{1, 1, 199, 59}, [](uint32_t p) { return VexilTest::NearColor(p, 0xFFFFFF, 90); });
    // Zero also shows that the background holds no near-white pixels, which is what makes the ink
    // count in the previous test meaningful.
    EXPECT_EQ(ink, 0);
}

// Families are looked up through the manager, so a control without one gets null whatever the face
// name.
TEST(ControlFont_Family, NoManagerNoFamily) {
    Plain c(nullptr, 1, CRect(0, 0, 10, 10));
    EXPECT_EQ(c.GetFontFamily(L"Open Sans"), nullptr);
}
