// Bad input, row by row: missing and corrupt image files, empty, inverted, negative and huge rectangles,
// frame counts of 0 and -1, indices out of range, null parents and managers, and font files that are no
// fonts. Each row checks the result the library gives for it (FALSE, null, -1, nothing drawn) and that
// nothing crashes, including the paints that follow.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "MArea.h"
#include "MDialog.h"
#include "MImageList.h"
#include "MPanel.h"
#include "MRender.h"
#include "MShadow.h"
#include "Manager.h"
#include "TestSupport.h"
#include "test_reliability_support.h"

namespace {

using reliability_test::ManagerAccess;
using reliability_test::Picture;
using reliability_test::SkinCell;

// A suite-wide set-up writes good skin strips and derives the damaged image files from the bytes
// of one of them; each test then opens its own HostDialog and feeds bad values to that dialog's
// paint manager, to controls added to it, and straight to MImageList and MRender. Drawing goes
// into a Picture or a TestDib, whose pixels show whether something was drawn. The font tests work
// in a temporary folder per process instead, and the last of them starts a copy of this executable
// that runs the disabled test at the end.
const wchar_t kGoodSkin[] = L"reliability_good.png"; // 4 frames of 24 x 24
const wchar_t kWideSkin[] = L"reliability_wide.png"; // the same image, asked for with more frames than pixels

// Full path for calls that open a file themselves, such as LoadImageFromFile and
// MImageList::AddImage; the manager, the controls and the shadow are given the bare name.
std::wstring SkinPath(const std::wstring& name) {
    return VexilTest::GetExeFolder() + L"skins\\theme1\\" + name;
}

// A file that cannot be opened, one of zero bytes and a failed read all give an empty vector, so a
// caller that needs content has to check the size.
std::vector<char> ReadFile(const std::wstring& path) {
    std::vector<char> bytes;
    // Sharing for writing as well lets this open succeed while another process still has the file
    // open for writing, as long as that process shares reading.
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(::GetFileSize(file, nullptr));
    DWORD read = 0;
    if (!bytes.empty() && !::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
        read = 0;
    // Cuts the buffer to what was really read, so a failed read leaves an empty vector and not a
    // block of zeros.
    bytes.resize(read);
    ::CloseHandle(file);
    return bytes;
}

// True means that the file holds these bytes at the end, whether this process put them there or a
// parallel one did.
bool WriteFile(const std::wstring& path, const std::vector<char>& bytes) {
    // A temporary name first: parallel test processes may read the file while it is written.
    const std::wstring temporary = path + L"." + std::to_wstring(::GetCurrentProcessId());
    HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // An empty vector needs no write, because CREATE_ALWAYS has already made a file of zero bytes.
    const bool ok = bytes.empty() ||
                    (::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                     written == bytes.size());
    ::CloseHandle(file);
    // The rename has to come after CloseHandle: the handle was opened with share mode 0, so moving
    // the file while it is open would fail.
    if (ok && ::MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    ::DeleteFileW(temporary.c_str());
    // Another test process may hold the file open, having just written the same bytes there.
    return ok && ReadFile(path) == bytes;
}

// The bad image files: each name in the skin folder with the bytes it holds (or no file at all).
struct BadImage {
    // Relative to the skin folder; SkinPath makes the full path from it.
    const wchar_t* name;
    const char* what;
};

// SetUpTestSuite deletes the first of these files and writes the others, so a new row also needs
// its file made there.
const BadImage kBadImages[] = {
    {L"reliability_missing.png", "missing file"},
    {L"reliability_truncated.png", "PNG cut after half its bytes"},
    {L"reliability_signature.png", "PNG with a wrong signature"},
    {L"reliability_empty.png", "zero bytes"},
    {L"reliability_text.png", "a text file named .png"},
};

// A dialog that hosts what the rows need.
class HostDialog : public DUI::MDialog {
public:
    // A failed ASSERT leaves a test early, so the window is destroyed here and not at the end of
    // the test bodies. IsWindow covers a window that is already gone.
    ~HostDialog() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    // WS_VISIBLE matters: a hidden window has no update region, and UpdateWindow in PaintAll would
    // then send no WM_PAINT.
    HWND Open(CRect rc = CRect(0, 0, 200, 150)) {
        return Create(nullptr, L"Vexil bad input", WS_POPUP | WS_VISIBLE, 0, rc);
    }
    // A whole WM_PAINT, and the paint work straight into a DIB that the row can read.
    void PaintAll() {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        ::UpdateWindow(m_hWnd);
    }
};

// The image files are made once for the suite and stay in the skin folder, while each test gets a
// fresh dialog and manager.
class Reliability_BadInput : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Four colours give a strip of 96 x 24. The last one, 0x808080, is the colour that the row
        // with frame index 99 expects to find.
        const std::wstring good =
            VexilTest::WriteSkinStrip(kGoodSkin, 24, 24, {0xFFC03020, 0xFF20C030, 0xFF2030C0, 0xFF808080});
        ASSERT_FALSE(good.empty());
        ASSERT_FALSE(VexilTest::WriteSkinStrip(kWideSkin, 24, 24, {0xFFC03020}).empty());
        const std::vector<char> png = ReadFile(good);
        // Guards the edits below: byte 1 must exist, and half of at least 17 bytes is at least 8,
        // so the truncated file keeps the whole 8-byte PNG signature and fails later than the one
        // with the wrong signature.
        ASSERT_GT(png.size(), 16u);
        std::vector<char> signature = png;
        signature[1] = 'J'; // "\x89JNG"
        ::DeleteFileW(SkinPath(L"reliability_missing.png").c_str());
        ASSERT_TRUE(
            WriteFile(SkinPath(L"reliability_truncated.png"),
                      std::vector<char>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))));
        ASSERT_TRUE(WriteFile(SkinPath(L"reliability_signature.png"), signature));
        ASSERT_TRUE(WriteFile(SkinPath(L"reliability_empty.png"), {}));
        const std::string text = "This is not an image.\n";
        ASSERT_TRUE(
            WriteFile(SkinPath(L"reliability_text.png"), std::vector<char>(text.begin(), text.end())));
    }

    // A fatal failure here keeps the test body from running without a window.
    void SetUp() override { ASSERT_NE(m_dialog.Open(), nullptr); }

    DUI::PaintManager& pm() { return m_dialog.GetPaintManager(); }

    HostDialog m_dialog;
};

// ---- image files ----

TEST_F(Reliability_BadInput, BadImageFilesLoadNothing) {
    // Controls handed to AddControl are not deleted by the tests; the dialog's manager owns them.
    auto* cell = new SkinCell(&m_dialog, 1, CRect(10, 10, 60, 40));
    m_dialog.AddControl(cell);
    ASSERT_TRUE(cell->SetImage(kGoodSkin, 4));
    // Kept to compare by address: after a refused SetImage the cell must still hold this very
    // object, not a reloaded copy.
    Gdiplus::Image* goodImage = cell->GetImage();
    DUI::MImageList list;
    for (const BadImage& bad : kBadImages) {
        SCOPED_TRACE(bad.what);
        const std::wstring path = SkinPath(bad.name);
        Gdiplus::Image* loaded = DUI::MRender::LoadImageFromFile(path.c_str());
        EXPECT_EQ(loaded, nullptr);
        // Deleting null does nothing. The line counts when the expectation above fails, since
        // EXPECT lets the test go on and the image would leak.
        delete loaded;
        const std::vector<char> bytes = ReadFile(path);
        // The missing file and the one of zero bytes both come back empty, so these two rows test
        // a null pointer with size 0.
        loaded = DUI::MRender::LoadImageFromMemory(bytes.empty() ? nullptr : bytes.data(),
                                                   static_cast<UINT>(bytes.size()));
        EXPECT_EQ(loaded, nullptr);
        delete loaded;

        EXPECT_EQ(pm().AddImgResInfo(bad.name, 4), nullptr);
        EXPECT_EQ(pm().AddImgResInfo(bad.name, 4), nullptr) << "a failure is not cached";
        EXPECT_FALSE(pm().LoadBKImage(bad.name));
        EXPECT_FALSE(cell->SetImage(bad.name, 4));
        EXPECT_EQ(cell->GetImage(), goodImage) << "the previous image stays";
        EXPECT_FALSE(pm().GetShadow().SetImage(bad.name));

        // An image list keeps the entry, without an image; drawing it draws nothing.
        const int index = list.AddImage(path.c_str(), 7, 4);
        // The list lives across the rows and keeps the failed entries, so the index differs from
        // row to row and has to be taken from AddImage.
        ASSERT_GE(index, 0);
        const DUI::_M_IAMGELIST* entry = list.GetItemImageData(index);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->pImage, nullptr);
        EXPECT_EQ(entry->nFrameWidth, 0);
        EXPECT_EQ(entry->nHeight, 0);
        VexilTest::TestDib dib(40, 40);
        dib.Fill(0);
        {
            // The inner block ends the Graphics before the pixels are counted, because GDI+ may
            // hold drawing back until it is flushed or destroyed.
            Gdiplus::Graphics g(dib.Dc());
            list.DrawItemIcon(g, CRect(0, 0, 40, 40), index);
            list.DrawItemIcon(g, CRect(0, 0, 40, 40), index, 2);
        }
        EXPECT_EQ(dib.CountPixels([](uint32_t p) { return p != 0; }), 0);
    }
    // Without a back image the window shows its colours: the back colour inside a one-pixel frame.
    Picture picture(200, 150);
    // Runs after five refused LoadBKImage calls, so it also shows that none of them left a
    // half-set back image.
    picture.Render(pm());
    // The point (100, 120) lies clear of the cell, which covers 10 to 60 across and 10 to 40 down;
    // (0, 120) is on the left edge.
    EXPECT_TRUE(VexilTest::NearColor(picture.Pixel(100, 120), 0x0A0B0C, 2));
    EXPECT_TRUE(VexilTest::NearColor(picture.Pixel(0, 120), 0xFF5019, 2));
    m_dialog.PaintAll();
}

// ---- rectangles ----

struct RectRow {
    const char* what;
    CRect rc;
    bool retainsFrames; // the control ends up with a retained bitmap
    bool dragImage;     // GetDropBitmap gives an image of it
};

// The two flags are separate. The partly negative row keeps 30 x 30 pixels inside the 200 x 150
// window and gets both bitmaps. The rows at -60, -50 and at 1000, 1000 both lie outside, yet the
// second still gives a drag image.
const RectRow kRects[] = {
    {"zero size", CRect(10, 10, 10, 10), false, false},
    {"zero height", CRect(10, 10, 60, 10), false, false},
    {"inverted", CRect(60, 50, 20, 20), false, false},
    {"negative coordinates", CRect(-60, -50, -10, -5), false, false}, // outside the window: never drawn
    {"partly negative", CRect(-20, -20, 30, 30), true, true},
    {"beyond the window", CRect(1000, 1000, 1100, 1100), false, true}, // not painted, but it can be dragged
    {"100,000 x 100,000", CRect(0, 0, 100000, 100000), false, false},
};

TEST_F(Reliability_BadInput, BadRectanglesDrawNothingAndFailTheirBitmapsCleanly) {
    // Three kinds of control share the row's rectangle, and the panel gets a child of the same
    // size, so one bad rectangle goes through several drawing paths.
    for (const RectRow& row : kRects) {
        SCOPED_TRACE(row.what);
        auto* area = static_cast<DUI::CArea*>(m_dialog.CreateArea(L"CArea", 10, row.rc));
        ASSERT_NE(area, nullptr);
        area->SetTransparent(0, 0, RGB(40, 40, 40));
        auto* cell = new SkinCell(&m_dialog, 12, row.rc);
        m_dialog.AddControl(cell);
        cell->SetImage(kGoodSkin, 4);
        auto* panel = new DUI::MPanel(&m_dialog, 13, row.rc);
        m_dialog.AddControl(panel);
        panel->CreateControl(L"CRoundArea", 14, row.rc);

        Picture picture(200, 150);
        picture.Render(pm());
        m_dialog.PaintAll();
        // Checked after both paints, since the retained bitmap comes from drawing and not from
        // creating the control.
        EXPECT_EQ(area->GetMemDC() != nullptr, row.retainsFrames);
        EXPECT_EQ(cell->GetMemDC() != nullptr, row.retainsFrames);
        // The caller owns the bitmap that comes back and has to delete it.
        HBITMAP drag = pm().GetDropBitmap(cell, row.rc, 0);
        EXPECT_EQ(drag != nullptr, row.dragImage);
        if (drag)
            ::DeleteObject(drag);

        // Removes the row's controls, as the next row uses the same IDs and would otherwise paint
        // these as well. The pointers area, cell and panel are dead from here on.
        pm().ClearAllControls();
    }
    // Starts as a non-null value, so finding null afterwards proves that the failing call itself
    // reset the pointer.
    BYTE* bits = reinterpret_cast<BYTE*>(1);
    // At 4 bytes a pixel this asks for 40,000,000,000 bytes, far more than a 32-bit size can hold.
    HBITMAP huge = DUI::MRender::CreateARGB32Bitmap(nullptr, 100000, 100000, &bits);
    EXPECT_EQ(huge, nullptr);
    EXPECT_EQ(bits, nullptr);
    if (huge)
        ::DeleteObject(huge);
}

// Passes when the calls return. An empty client area has nothing to invalidate, so UpdateWindow
// may send no WM_PAINT; Render then drives the paint work directly into a 1 x 1 picture.
TEST_F(Reliability_BadInput, ZeroSizeWindowPaintsNothing) {
    HostDialog empty;
    ASSERT_NE(empty.Open(CRect(10, 10, 10, 10)), nullptr);
    empty.AddControl(new SkinCell(&empty, 1, CRect(0, 0, 20, 20)));
    empty.PaintAll();
    Picture picture(1, 1);
    picture.Render(empty.GetPaintManager());
}

// ---- frame counts ----

TEST_F(Reliability_BadInput, FrameCountsBelowOneAreRefused) {
    auto* cell = new SkinCell(&m_dialog, 1, CRect(10, 10, 60, 40));
    m_dialog.AddControl(cell);
    const std::wstring goodPath = SkinPath(kGoodSkin);
    Gdiplus::Image* image = DUI::MRender::LoadImageFromFile(goodPath.c_str());
    ASSERT_NE(image, nullptr);
    DUI::MImageList list;
    // 0 would be a division by zero when the strip is split into frames, and -1 would give a
    // negative width.
    for (int frames : {0, -1}) {
        SCOPED_TRACE(frames);
        EXPECT_EQ(pm().AddImgResInfo(kGoodSkin, frames), nullptr);
        EXPECT_FALSE(cell->SetImage(kGoodSkin, frames));
        // This cell never had an image, so a refusal leaves it null; in the bad-file test the
        // earlier good image stays.
        EXPECT_EQ(cell->GetImage(), nullptr);
        EXPECT_EQ(list.AddImage(goodPath.c_str(), 1, frames), -1);
        EXPECT_EQ(DUI::MRender::GetFrameWidth(96, frames), 0);
        // Arbitrary start values, which show that a refused lookup leaves the caller's rectangle
        // untouched.
        CRect src(1, 2, 3, 4);
        EXPECT_FALSE(DUI::MRender::GetFrameRect(image, frames, 0, src));
        EXPECT_EQ(src, CRect(1, 2, 3, 4));
    }
    EXPECT_EQ(list.GetImageCount(), 0);

    // More frames than pixels: frames of no width, refused by the frame lookup and drawn as nothing.
    CRect src;
    // The strip is 96 pixels wide, and 96 / 200 is 0 in whole numbers.
    EXPECT_FALSE(DUI::MRender::GetFrameRect(image, 200, 0, src));
    // Unlike a count below one, too large a count is accepted: the load succeeds, and 24 / 200
    // gives frames of width 0. The paint below has to cope with them.
    EXPECT_TRUE(cell->SetImage(kWideSkin, 200));
    EXPECT_EQ(cell->GetImageSize().cx, 0);
    m_dialog.PaintAll();
    delete image;
}

// ---- indices ----

TEST_F(Reliability_BadInput, IndicesOutOfRangeGiveNothing) {
    const std::wstring goodPath = SkinPath(kGoodSkin);
    DUI::MImageList list;
    ASSERT_EQ(list.AddImage(goodPath.c_str(), 1, 4), 0);
    ASSERT_EQ(list.AddImage(goodPath.c_str(), 2, 4), 1);
    // With entries 0 and 1 in the list, these are one before the first, one past the last, and far
    // beyond.
    for (int index : {-1, 2, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(list.GetItemImageData(index), nullptr);
        EXPECT_TRUE(list.GetImagePath(index).IsEmpty());
        VexilTest::TestDib dib(40, 40);
        dib.Fill(0);
        {
            Gdiplus::Graphics g(dib.Dc());
            list.DrawItemIcon(g, CRect(0, 0, 40, 40), index);
            list.DrawItemIcon(g, CRect(0, 0, 40, 40), index, 0);
        }
        EXPECT_EQ(dib.CountPixels([](uint32_t p) { return p != 0; }), 0);
    }
    // With two entries, 3 lies beyond even the position behind the last one. The count below shows
    // that neither refused insert changed the list.
    EXPECT_EQ(list.InsertImage(3, goodPath.c_str(), 3, 4), -1);
    EXPECT_EQ(list.InsertImage(-2, goodPath.c_str(), 3, 4), -1);
    EXPECT_EQ(list.GetImageCount(), 2);
    EXPECT_EQ(list.GetImageDataByID(404), nullptr);
    EXPECT_TRUE(list.GetImagePathByID(404).IsEmpty());

    // A frame index beyond the strip draws its last frame; one below 0 lies left of the strip.
    VexilTest::TestDib dib(40, 40);
    dib.Fill(0);
    {
        Gdiplus::Graphics g(dib.Dc());
        list.DrawItemIcon(g, CRect(0, 0, 40, 40), 0, 99);
    }
    // Index 99 of 4 frames is held to frame 3, which has the fourth colour written by the set-up.
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(20, 20), 0x808080));
    dib.Fill(0);
    {
        Gdiplus::Graphics g(dib.Dc());
        list.DrawItemIcon(g, CRect(0, 0, 40, 40), 0, -1);
    }
    EXPECT_EQ(dib.CountPixels([](uint32_t p) { return p != 0; }), 0);

    Gdiplus::Image* image = DUI::MRender::LoadImageFromFile(goodPath.c_str());
    ASSERT_NE(image, nullptr);
    CRect src;
    // The lookup is stricter than DrawItemIcon: frame 4 of 4 is refused here and not held to frame
    // 3.
    EXPECT_FALSE(DUI::MRender::GetFrameRect(image, 4, 4, src));
    EXPECT_FALSE(DUI::MRender::GetFrameRect(image, 4, -1, src));
    EXPECT_FALSE(DUI::MRender::GetFrameRect(nullptr, 4, 0, src));
    delete image;

    EXPECT_EQ(pm().GetControl(99999), nullptr);
}

// ---- null parents and managers ----

TEST_F(Reliability_BadInput, ControlWithoutParentOrManagerKeepsToItself) {
    // Lives on the stack and is never added to a manager, so it is destroyed at the end of the
    // test.
    SkinCell orphan(nullptr, 1, CRect(0, 0, 40, 30));
    orphan.SetRect(CRect(5, 5, 45, 35));
    // This call and the others without an expectation pass by returning; each would like to tell a
    // parent or manager that is not there.
    orphan.SetVisible(FALSE);
    orphan.SetVisible(TRUE);
    orphan.SetEnabled(FALSE);
    orphan.SetEnabled(TRUE);
    orphan.UpdateControl(TRUE, TRUE);
    orphan.UpdateControl(CRect(0, 0, 5, 5), TRUE, TRUE);
    orphan.UpdateAControl(TRUE, TRUE);
    EXPECT_EQ(orphan.SendMessageW(2, 0, 0), 0);
    // Still the rectangle set at the start: the visibility, enabling and update calls in between
    // must not move the control.
    EXPECT_EQ(orphan.GetRect(), CRect(5, 5, 45, 35));
    // The skin itself is good, so the refusal comes from having no manager to load it through.
    EXPECT_FALSE(orphan.SetImage(kGoodSkin, 4));
    EXPECT_FALSE(orphan.SetImage(102, L"PNG", 4));
    EXPECT_EQ(orphan.GetFontFamily(L"Open Sans"), nullptr);
    orphan.AddMTimer();
    orphan.SetTooltip(CString(L"tip"), CRect(0, 0, 1, 1));
    orphan.ClearTooltip();
    EXPECT_FALSE(orphan.IsParentVisible());
    EXPECT_FALSE(orphan.IsFocusControl());
    // Routing works without the manager steps.
    orphan.OnMouseMove(0, CPoint(10, 10));
    // The point (10, 10) lies inside the rectangle 5, 5 to 45, 35, so the mouse messages do hit
    // the control.
    orphan.OnLButtonDown(MK_LBUTTON, CPoint(10, 10));
    orphan.OnLButtonUp(0, CPoint(10, 10));
    orphan.OnKeyDown(VK_RETURN, 1, 0);
    orphan.OnTimer();
    EXPECT_EQ(orphan.RemoveControl(nullptr), 0);
    // Drawn without a manager: into a bitmap of its own.
    VexilTest::TestDib dib(60, 60);
    HDC dc = dib.Dc();
    orphan.Draw(dc, CRect(0, 0, 60, 60));
}

// First a manager that never gets a window is used alone, then the same null and unknown arguments
// go to it and to the dialog's working manager, which must refuse them alike.
TEST_F(Reliability_BadInput, ManagerWithoutWindowAndNullArguments) {
    DUI::PaintManager unbound;
    unbound.Init(nullptr, nullptr);
    EXPECT_FALSE(unbound.IsInitialized());
    // Not null, but a made-up handle, so Init needs more than a null check to stay uninitialized.
    unbound.Init(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x1234)), nullptr);
    EXPECT_FALSE(unbound.IsInitialized());
    EXPECT_EQ(unbound.SendMessageW(WM_NULL, 0, 0), 0);
    EXPECT_EQ(unbound.PostMessageW(WM_NULL, 0, 0), 0);
    EXPECT_EQ(unbound.SetCapture(), nullptr);
    EXPECT_FALSE(unbound.ReleaseCapture());
    unbound.Invalidate();
    unbound.InvalidateRect(CRect(0, 0, 5, 5), TRUE);
    unbound.CreateShadow(TRUE, false);
    EXPECT_EQ(unbound.GetShadow().GetShadowWnd(), nullptr);
    // A real control, so that the timer calls fail for want of a window and not because of a null
    // argument.
    SkinCell cell(nullptr, 1, CRect(0, 0, 10, 10));
    EXPECT_FALSE(unbound.SetTimer(&cell, 1, 10));
    EXPECT_FALSE(unbound.KillTimer(&cell, 1));
    DUI::MControl* made = unbound.CreateControl(nullptr, L"CArea", 3, CRect(0, 0, 10, 10));
    EXPECT_NE(made, nullptr) << "a null parent is allowed; the manager owns the control";
    // Frees the control made above; cell is on the stack and was never added.
    unbound.ClearAllControls();

    for (DUI::PaintManager* manager : {&unbound, &pm()}) {
        DUI::PaintManager& m = *manager;
        EXPECT_EQ(m.OnControlUpdate(CRect(0, 0, 5, 5), TRUE, nullptr), 0);
        EXPECT_FALSE(m.SetTimer(nullptr, 1, 10));
        EXPECT_FALSE(m.KillTimer(nullptr, 1));
        m.KillTimer(nullptr);
        EXPECT_FALSE(m.AddMTimer(nullptr));
        EXPECT_FALSE(m.DeleteTimer(nullptr));
        m.RemoveControl(nullptr);
        m.ForgetControl(nullptr);
        m.SetFocusControl(nullptr);
        EXPECT_EQ(m.AddControl(nullptr), nullptr);
        EXPECT_EQ(m.AddArea(nullptr), nullptr);
        // Three ways to name no class: null, empty and unknown.
        EXPECT_EQ(m.CreateControl(&m_dialog, nullptr, 4, CRect(0, 0, 10, 10)), nullptr);
        EXPECT_EQ(m.CreateControl(&m_dialog, L"", 4, CRect(0, 0, 10, 10)), nullptr);
        EXPECT_EQ(m.CreateControl(&m_dialog, L"NoSuchControl", 4, CRect(0, 0, 10, 10)), nullptr);
        EXPECT_EQ(m.GetDropBitmap(nullptr, CRect(0, 0, 10, 10), 0), nullptr);
        // The cast picks the overload that takes a name, as a bare nullptr need not decide between
        // the overloads.
        EXPECT_EQ(m.AddImgResInfo(static_cast<const wchar_t*>(nullptr), 1), nullptr);
        EXPECT_FALSE(m.LoadBKImage(CString(L"")));
        // 65000 still fits the 16 bits of an integer resource ID, so the call gets as far as
        // looking up the resource and fails there.
        EXPECT_FALSE(m.LoadBKImage(65000, CString(L"PNG")));
        m.SetShadowImage(static_cast<const wchar_t*>(nullptr), CRect(1, 1, 1, 1));
        EXPECT_EQ(m.AddTempFont(L"No Such Font", static_cast<UINT>(65000)), nullptr);
        m.AddGDITempFont(65000, CString(L"TTF"));
    }

    // One zero coordinate is enough for a refusal, so x and y each get a row.
    EXPECT_FALSE(m_dialog.SetAirBladderMsg(L"tip", POINT{0, 40}, AIRBLADDER_TYPE(0)));
    EXPECT_FALSE(m_dialog.SetAirBladderMsg(L"tip", POINT{40, 0}, AIRBLADDER_TYPE(0)));
    DUI::MShadow shadow;
    shadow.Create(nullptr);
    EXPECT_EQ(shadow.GetShadowWnd(), nullptr);
    EXPECT_FALSE(shadow.SetImage(static_cast<const wchar_t*>(nullptr)));
    EXPECT_FALSE(shadow.CopyShadow(nullptr));

    DUI::MImageList list;
    EXPECT_EQ(list.AddImage(nullptr, 1, 1), -1);
    EXPECT_EQ(DUI::MRender::LoadImageFromFile(CString(L"")), nullptr);
    EXPECT_EQ(DUI::MRender::LoadImageFromMemory(nullptr, 0), nullptr);
    EXPECT_EQ(DUI::MRender::LoadImageFromIDResource(65000, CString(L"PNG"), DUI::Manager::m_hInstance),
              nullptr);
    VexilTest::TestDib dib(20, 20);
    dib.Fill(0);
    CRect rc(0, 0, 20, 20);
    EXPECT_EQ(DUI::MRender::DrawTextW(dib.Dc(), rc, nullptr, 0xFFFFFF, nullptr, 0), 0);
    {
        Gdiplus::Graphics g(dib.Dc());
        DUI::MRender::DrawImageFrame(g, nullptr, rc, 0, 0, 10, 10, 2);
    }
    // Covers both calls above, the text without a string and the frame without an image, as the
    // DIB was cleared before them.
    EXPECT_EQ(dib.CountPixels([](uint32_t p) { return p != 0; }), 0);
    // The window's manager has taken all the null arguments by now and must still paint.
    m_dialog.PaintAll();
}

// ---- fonts ----

class Reliability_BadFonts : public testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        // The process ID keeps parallel test processes out of each other's folder, and the closing
        // backslash lets Make append a bare name.
        m_folder =
            std::wstring(temp) + L"vexil_bad_fonts_" + std::to_wstring(::GetCurrentProcessId()) + L"\\";
        ::CreateDirectoryW(m_folder.c_str(), nullptr);
    }
    // RemoveDirectoryW takes only an empty folder, so the recorded files go first.
    void TearDown() override {
        for (const std::wstring& file : m_files)
            ::DeleteFileW(file.c_str());
        ::RemoveDirectoryW(m_folder.c_str());
    }
    // Uses EXPECT because ASSERT needs a function that returns void. The path is recorded even
    // after a failed write, and a subfolder in the name must already exist.
    std::wstring Make(const wchar_t* name, const std::vector<char>& bytes) {
        const std::wstring path = m_folder + name;
        EXPECT_TRUE(WriteFile(path, bytes));
        m_files.push_back(path);
        return path;
    }

    std::wstring m_folder;
    // TearDown deletes just what is listed here, so a file made without Make has to be added by
    // hand.
    std::vector<std::wstring> m_files;
};

TEST_F(Reliability_BadFonts, FilesThatAreNoFontsRegisterNothing) {
    HostDialog dialog;
    ASSERT_NE(dialog.Open(), nullptr);
    DUI::PaintManager& pm = dialog.GetPaintManager();
    const std::vector<char> real = ReadFile(VexilTest::GetExeFolder() + L"font\\OpenSans-Regular.ttf");
    // Makes sure that 1,000 bytes are really a cut and not the whole font.
    ASSERT_GT(real.size(), 4096u);
    const std::string text = "not a font\n";
    struct Row {
        const char* what;
        std::wstring path;
    } rows[] = {
        {"text file named .ttf", Make(L"text.ttf", std::vector<char>(text.begin(), text.end()))},
        {"zero bytes", Make(L"empty.ttf", {})},
        {"font cut after 1,000 bytes",
         Make(L"cut.ttf", std::vector<char>(real.begin(), real.begin() + 1000))},
        {"missing file", m_folder + L"missing.ttf"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(pm.AddTempFont(L"Reliability Bad Face", row.path.c_str()), nullptr);
        // A failed registration must leave no entry behind, which is also why the rows can share
        // one face name.
        EXPECT_EQ(pm.FindTempFont(L"Reliability Bad Face"), nullptr);
    }
    // The controls that ask for the face draw no text and go on.
    auto* cell = new SkinCell(&dialog, 1, CRect(10, 10, 90, 40), L"text");
    dialog.AddControl(cell);
    cell->SetFontName(CString(L"Reliability Bad Face"));
    dialog.PaintAll();
    // The cell is rendered once although its face does not exist; a missing font must not stop the
    // drawing of the control.
    EXPECT_EQ(cell->renders, 1);
}

// A font file that another process holds open for a moment (as while it is written or registered) is tried
// again and registered once it is free.
TEST_F(Reliability_BadFonts, FontHeldByAnotherWriterIsRegisteredOnceFree) {
    HostDialog dialog;
    ASSERT_NE(dialog.Open(), nullptr);
    const std::vector<char> real = ReadFile(VexilTest::GetExeFolder() + L"font\\OpenSans-Regular.ttf");
    ASSERT_GT(real.size(), 4096u);
    const std::wstring path = Make(L"held.ttf", real);
    // Share mode 0 makes other opens of the file fail until this handle is closed.
    HANDLE held =
        ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Frees the file after about 15 ms while AddTempFont is at work on this thread, so the call
    // succeeds only if its retries last longer than that.
    std::thread writer([held] {
        ::Sleep(15);
        ::CloseHandle(held);
    });
    Gdiplus::FontFamily* family =
        dialog.GetPaintManager().AddTempFont(L"Reliability Held Face", path.c_str());
    // Comes before the thread object goes out of scope, as destroying a joinable std::thread ends
    // the program.
    writer.join();
    EXPECT_NE(family, nullptr);
}

// The font folder beside the executable holding files that are no fonts: a copy of this test program runs
// from a folder of its own whose font\ files are a text file and an empty file under the names the library
// registers; there the manager's start-up skips them and a dialog paints.
TEST_F(Reliability_BadFonts, FontFolderOfBadFilesStartsAndPaints) {
    wchar_t self[MAX_PATH];
    ASSERT_GT(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    const std::wstring exe = m_folder + L"bad_font_folder.exe";
    // The copy needs the library beside it, since Windows looks for DLLs in the folder of the
    // executable first.
    const std::wstring dll = m_folder + L"Vexil.dll";
    const std::wstring fonts = m_folder + L"font\\";
    ASSERT_TRUE(::CopyFileW(self, exe.c_str(), FALSE));
    m_files.push_back(exe);
    ASSERT_TRUE(::CopyFileW((VexilTest::GetExeFolder() + L"Vexil.dll").c_str(), dll.c_str(), FALSE));
    m_files.push_back(dll);
    ::CreateDirectoryW(fonts.c_str(), nullptr);
    const std::string text = "not a font\n";
    Make(L"font\\OpenSans-Regular.ttf", std::vector<char>(text.begin(), text.end()));
    Make(L"font\\OpenSans-Semibold.ttf", {});

    // The quotes keep a temporary path with spaces in one piece. The filter names a DISABLED_
    // test, which runs only with the flag for disabled tests.
    std::wstring command = L"\"" + exe + L"\" --gtest_also_run_disabled_tests " +
                           L"--gtest_brief=1 --gtest_filter=Reliability_BadFontFolder.DISABLED_InsideIt";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write to the command line, so it gets the string's own buffer and not
    // c_str().
    ASSERT_TRUE(::CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                                 m_folder.c_str(), &startup, &process));
    const DWORD waited = ::WaitForSingleObject(process.hProcess, 30000);
    // Starts as a failure, so a copy that timed out cannot pass for one that succeeded.
    DWORD code = 1;
    if (waited == WAIT_OBJECT_0)
        ::GetExitCodeProcess(process.hProcess, &code);
    else
        ::TerminateProcess(process.hProcess, 1);
    ::WaitForSingleObject(process.hProcess, 5000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ::RemoveDirectoryW(fonts.c_str());
    // The checks wait until the process is over and its handles are closed, so a failure leaves no
    // copy running.
    EXPECT_EQ(waited, WAIT_OBJECT_0) << "the copy did not finish";
    EXPECT_EQ(code, 0u) << "the copy's check failed (exit code " << code << ")";
}

// Runs only inside the copy started above.
TEST(Reliability_BadFontFolder, DISABLED_InsideIt) {
    HostDialog dialog;
    ASSERT_NE(dialog.Open(), nullptr);
    DUI::PaintManager& pm = dialog.GetPaintManager();
    // Start-up has to complete even though neither font file can be used.
    ASSERT_TRUE(pm.IsInitialized());
    const auto& families = ManagerAccess::FontFamilies(pm);
    // The registered families are read through ManagerAccess; neither name may be there, which
    // also shows that the copy used its own font folder.
    EXPECT_EQ(families.count(CString(L"Open Sans")), 0u);
    EXPECT_EQ(families.count(CString(L"Open Sans Semibold")), 0u);
    auto* cell = new SkinCell(&dialog, 1, CRect(10, 10, 90, 40), L"text");
    dialog.AddControl(cell);
    dialog.PaintAll();
    EXPECT_EQ(cell->renders, 1);
}

} // namespace
