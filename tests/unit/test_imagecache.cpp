// The paint manager's shared skin-image cache and its fonts, and MImageList.
#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include "MImageList.h"
#include "Manager.h"
#include "VexilResources.h"
#include "test_paint_support.h"

using namespace PaintTest;
using DUI::ImgResInfo;
using VexilTest::NearColor;

namespace {

// Counts pixels of the DIB that differ from its cleared colour.
int Ink(const FrameDib& dib) {
    // The mask drops the alpha byte, so opaque black counts as empty. Tests that measure ink must
    // draw in another colour.
    return dib.Count(RECT{0, 0, dib.width(), dib.height()}, [](uint32_t p) { return (p & 0xFFFFFF) != 0; });
}

// Draws white on a cleared bitmap and returns how many pixels were touched, antialiased edges
// included. The size is given in pixels, so the result does not depend on the display's DPI.
int InkOfText(Gdiplus::FontFamily* family, const wchar_t* text) {
    FrameDib dib(200, 60);
    dib.Clear();
    Gdiplus::Graphics g(dib.dc());
    Gdiplus::Font font(family, 24, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
    g.DrawString(text, -1, &font, Gdiplus::PointF(2, 2), &white);
    // GDI+ may hold drawing back. The Graphics object is still alive when the pixels are counted,
    // so the output has to be forced into the bitmap first.
    g.Flush(Gdiplus::FlushIntentionSync);
    return Ink(dib);
}

// The parts are joined without a separator, so GetExeFolder has to end in one. The file is not
// checked for existence; callers do that and skip.
std::wstring FontFile(const wchar_t* name) {
    return VexilTest::GetExeFolder() + L"font\\" + name;
}

} // namespace

// --- image cache ---

TEST(ImageCache_Files, OneRecordPerNameAndTheFirstFrameCountDecides) {
    // The strip is four frames of 30 x 20 side by side, 120 pixels wide. With 4 frames a frame is
    // 120 / 4 = 30 wide; had the second request's 8 been applied, it would be 15.
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"cache_strip.png", 30, 20,
                                           {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080})
                     .empty());
    Host host(50, 50);
    ImgResInfo* first = host.pm().AddImgResInfo(L"cache_strip.png", 4);
    ASSERT_NE(first, nullptr);
    ImgResInfo* second = host.pm().AddImgResInfo(L"cache_strip.png", 8);
    // Both callers share one record, so a later caller must read the frame count from it and not
    // rely on the count it passed in.
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->nFrames, 4);
    EXPECT_EQ(first->nFrameWidth, 30);
    EXPECT_EQ(first->nHeight, 20);
    EXPECT_EQ(first->strFileName, CString(L"cache_strip.png"));
    // A record that comes from a file has resource id 0, and one that comes from a resource has an
    // empty file name.
    EXPECT_EQ(first->uResID, 0u);
    EXPECT_EQ(host.pm().m_imageFiles.size(), 1u);
}

// The request is made twice because a cached failure would show on the second call or as an entry
// in the map. A file that turns up later can therefore still be loaded.
TEST(ImageCache_Files, MissingFileGivesNullEveryTimeAndCachesNothing) {
    Host host(50, 50);
    EXPECT_EQ(host.pm().AddImgResInfo(L"cache_no_such_file.png", 4), nullptr);
    EXPECT_EQ(host.pm().AddImgResInfo(L"cache_no_such_file.png", 4), nullptr);
    EXPECT_TRUE(host.pm().m_imageFiles.empty());
}

TEST(ImageCache_Files, FrameCountBelowOneIsRefused) {
    // The file exists, so the null answers below come from the frame count alone. The count
    // divides the image width, and zero would be a division by zero.
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"cache_one.png", 8, 8, {0xFFFF0000}).empty());
    Host host(50, 50);
    EXPECT_EQ(host.pm().AddImgResInfo(L"cache_one.png", 0), nullptr);
    EXPECT_EQ(host.pm().AddImgResInfo(L"cache_one.png", -3), nullptr);
    // The resource overload applies the same rule. FALSE as the last argument selects the
    // library's module, hence the check of m_imageLibRes below.
    EXPECT_EQ(host.pm().AddImgResInfo(DUI::kResScrollVertical, CString(L"PNG"), 0, FALSE), nullptr);
    EXPECT_TRUE(host.pm().m_imageFiles.empty());
    EXPECT_TRUE(host.pm().m_imageLibRes.empty());
    // A refused request leaves nothing behind: the next valid one loads.
    ImgResInfo* info = host.pm().AddImgResInfo(L"cache_one.png", 1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->nFrameWidth, 8);
}

TEST(ImageCache_Files, NullNameGivesNull) {
    Host host(50, 50);
    // The frame count is valid here, so the name alone causes the refusal.
    EXPECT_EQ(host.pm().AddImgResInfo(static_cast<const wchar_t*>(nullptr), 1), nullptr);
}

TEST(ImageCache_Resources, FileAppAndLibraryRecordsAreDistinct) {
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"cache_res.png", 4, 4, {0xFFFF0000}).empty());
    Host host(50, 50);
    // The instance handle is static and shared by all managers, so it is saved here and put back
    // after a single request.
    const HINSTANCE app = DUI::Manager::m_hInstance;
    // The library's module stands in for the application's, so that both hold resource 102.
    DUI::Manager::SetInstance(DUI::GetLibraryModule());
    ImgResInfo* fromApp = host.pm().AddImgResInfo(DUI::kResScrollVertical, CString(L"PNG"), 3, TRUE);
    // Restored before the first assertion, because a failing ASSERT leaves the function at once
    // and the wrong module would stay set for later tests.
    DUI::Manager::SetInstance(app);
    ImgResInfo* fromLib = host.pm().AddImgResInfo(DUI::kResScrollVertical, CString(L"PNG"), 3, FALSE);
    ImgResInfo* fromFile = host.pm().AddImgResInfo(L"cache_res.png", 1);
    ASSERT_NE(fromApp, nullptr);
    ASSERT_NE(fromLib, nullptr);
    ASSERT_NE(fromFile, nullptr);
    // Id, type and picture are the same for both, and only the module differs. Keeping one map per
    // module prevents an application resource from answering for a library resource with the same
    // number.
    EXPECT_NE(fromApp, fromLib);
    EXPECT_NE(fromFile, fromLib);
    EXPECT_EQ(fromLib->uResID, DUI::kResScrollVertical);
    EXPECT_TRUE(fromLib->strFileName.IsEmpty());
    EXPECT_EQ(fromLib->nFrameWidth, 4); // the 12 x 72 vertical skin in three columns
    EXPECT_EQ(fromLib->nHeight, 72);
    // Asking with one frame returns the record made with three, so the rule that the first count
    // decides holds for resources too, and the map still has one entry.
    EXPECT_EQ(host.pm().AddImgResInfo(DUI::kResScrollVertical, CString(L"PNG"), 1, FALSE), fromLib);
    EXPECT_EQ(host.pm().m_imageAppRes.size(), 1u);
    EXPECT_EQ(host.pm().m_imageLibRes.size(), 1u);
    EXPECT_EQ(host.pm().m_imageFiles.size(), 1u);

    // A resource the application's module does not have.
    EXPECT_EQ(host.pm().AddImgResInfo(4321, CString(L"PNG"), 1, TRUE), nullptr);

    // One call empties all three maps.
    host.pm().ClearImgResInfo();
    EXPECT_TRUE(host.pm().m_imageAppRes.empty());
    EXPECT_TRUE(host.pm().m_imageLibRes.empty());
    EXPECT_TRUE(host.pm().m_imageFiles.empty());
}

// --- fonts ---

TEST(ImageCache_Fonts, OpenSansFromTheFontFolderHasInk) {
    // The font folder is part of the test's surroundings and not of the code under test, so its
    // absence skips the test instead of failing it.
    if (::GetFileAttributesW(FontFile(L"OpenSans-Regular.ttf").c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "font\\OpenSans-Regular.ttf is not beside the test executable";
    Host host(50, 50);
    Gdiplus::FontFamily* family = host.pm().FindTempFont(L"Open Sans");
    ASSERT_NE(family, nullptr);
    // The same pointer comes back, so a lookup answers from the stored families and does not build
    // a new one each time.
    EXPECT_EQ(host.pm().FindTempFont(L"Open Sans"), family);
    // A family that cannot draw leaves no ink at all. The limit of 30 pixels only has to tell five
    // visible letters from an empty bitmap.
    EXPECT_GT(InkOfText(family, L"Hello"), 30);
    EXPECT_NE(host.pm().FindTempFont(L"Open Sans Semibold"), nullptr);
}

TEST(ImageCache_Fonts, UnknownFaceGivesNullAndIsNotStored) {
    Host host(50, 50);
    // A new manager may already hold families from the font folder, so the size is compared with
    // this value and not with zero. Two misses must leave it as it was, without a stored null.
    const size_t before = host.pm().m_fontFamilies.size();
    EXPECT_EQ(host.pm().FindTempFont(L"Vexil No Such Face"), nullptr);
    EXPECT_EQ(host.pm().FindTempFont(L"Vexil No Such Face"), nullptr);
    EXPECT_EQ(host.pm().m_fontFamilies.size(), before);
    EXPECT_EQ(host.pm().FindTempFont(nullptr), nullptr);
}

TEST(ImageCache_Fonts, InstalledFaceIsLookedUpOnce) {
    Host host(50, 50);
    // This face comes from the system and not from the font folder. The repeated lookup must give
    // the same pointer, which shows that an installed family is stored after it is first found.
    Gdiplus::FontFamily* family = host.pm().FindTempFont(L"Liberation Sans");
    if (!family)
        GTEST_SKIP() << "Liberation Sans is not installed";
    EXPECT_EQ(host.pm().FindTempFont(L"Liberation Sans"), family);
    EXPECT_GT(InkOfText(family, L"Hello"), 30);
}

// A family registered again under the same name replaces the first; the private collections stay alive, so
// the families in use keep drawing, and clearing releases everything.
TEST(ImageCache_Fonts, ReRegisteredFaceReplacesTheFamilyAndKeepsItsCollection) {
    const std::wstring regular = FontFile(L"OpenSans-Regular.ttf");
    const std::wstring semibold = FontFile(L"OpenSans-Semibold.ttf");
    if (::GetFileAttributesW(regular.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "font\\ is not beside the test executable";
    Host host(50, 50);
    // The face name is the key chosen by the caller and need not be the name inside the font file.
    // Two different files are registered under one key here.
    Gdiplus::FontFamily* first = host.pm().AddTempFont(L"Vexil Test Face", regular.c_str());
    ASSERT_NE(first, nullptr);
    // Taken after the first registration, so the expected + 1 below belongs to the second one
    // alone. Had the replaced family's collection been dropped, the size would not have grown.
    const size_t collections = host.pm().m_fontCollections.size();
    Gdiplus::FontFamily* second = host.pm().AddTempFont(L"Vexil Test Face", semibold.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(host.pm().FindTempFont(L"Vexil Test Face"), second);
    EXPECT_EQ(host.pm().m_fontCollections.size(), collections + 1);
    EXPECT_GT(InkOfText(second, L"Hello"), 30);
    // Open Sans was registered when the manager started, so drawing with it shows that the
    // replacement did not disturb an older collection.
    EXPECT_GT(InkOfText(host.pm().FindTempFont(L"Open Sans"), L"Hello"), 30);

    host.pm().ClearTempFont();
    EXPECT_TRUE(host.pm().m_fontFamilies.empty());
    EXPECT_TRUE(host.pm().m_fontCollections.empty());
    // No installed font has this name, so once the stored families are gone the lookup has nothing
    // to fall back on.
    EXPECT_EQ(host.pm().FindTempFont(L"Vexil Test Face"), nullptr);
}

TEST(ImageCache_Fonts, FontFileThatCannotBeReadGivesNull) {
    Host host(50, 50);
    // The three failures are a path that does not exist, a null path and an unknown resource id.
    // None may leave an empty collection behind or make the name findable.
    const size_t before = host.pm().m_fontCollections.size();
    EXPECT_EQ(host.pm().AddTempFont(L"Broken", L"C:\\no\\such\\font.ttf"), nullptr);
    EXPECT_EQ(host.pm().AddTempFont(L"Broken", static_cast<const wchar_t*>(nullptr)), nullptr);
    EXPECT_EQ(host.pm().AddTempFont(L"Broken", 4321u), nullptr); // no such "ttf" resource in the library
    EXPECT_EQ(host.pm().m_fontCollections.size(), before);
    EXPECT_EQ(host.pm().FindTempFont(L"Broken"), nullptr);
}

TEST(ImageCache_Fonts, EmbeddedFontResourceRegistersForGdiPlus) {
    Host host(50, 50);
    // The font is read from the library's own resource, so this test needs no file beside the
    // executable and has no skip.
    Gdiplus::FontFamily* family = host.pm().AddTempFont(L"Vexil Embedded", DUI::kResFont);
    ASSERT_NE(family, nullptr);
    EXPECT_GT(InkOfText(family, L"Hello"), 30);
}

// Every window's manager registers the font folder at its start: the managers share one registration of
// each font file, each with families of its own that keep drawing after the other window is gone.
TEST(ImageCache_Fonts, WindowsShareTheRegistrationOfAFontFile) {
    if (::GetFileAttributesW(FontFile(L"OpenSans-Regular.ttf").c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "font\\OpenSans-Regular.ttf is not beside the test executable";
    // Declared outside the inner block so that it outlives the other window. Its family pointer is
    // taken before that window exists and used after it has gone.
    Host second(50, 50);
    Gdiplus::FontFamily* kept = second.pm().FindTempFont(L"Open Sans");
    ASSERT_NE(kept, nullptr);
    {
        Host first(50, 50);
        Gdiplus::FontFamily* family = first.pm().FindTempFont(L"Open Sans");
        ASSERT_NE(family, nullptr);
        // Family objects belong to one manager each, while the collections behind them compare
        // equal entry by entry. Destroying one manager can thus release its families without
        // touching the other's.
        EXPECT_NE(family, kept);
        ASSERT_FALSE(first.pm().m_fontCollections.empty());
        EXPECT_EQ(first.pm().m_fontCollections, second.pm().m_fontCollections);
        // Both managers must agree on whether the resource font registers. The next check shows
        // that a font from a resource is shared in the same way as one from a file.
        EXPECT_EQ(first.pm().AddTempFont(L"Vexil Shared", DUI::kResFont) != nullptr,
                  second.pm().AddTempFont(L"Vexil Shared", DUI::kResFont) != nullptr);
        EXPECT_EQ(first.pm().m_fontCollections.back(), second.pm().m_fontCollections.back());
    }
    EXPECT_GT(InkOfText(kept, L"Hello"), 30);
    EXPECT_GT(InkOfText(second.pm().FindTempFont(L"Vexil Shared"), L"Hello"), 30);
}

// The system does not always give the memory of a removed font back (Wine keeps every copy until the
// process ends): windows that each registered the fonts again took about 650 KB each, and a process that
// opened a thousand windows ran out of memory (a failed allocation then crashed inside a blit). Two
// hundred window lives must leave the process's private memory close to where it was.
TEST(ImageCache_Fonts, ManyWindowLivesDoNotGrowTheMemory) {
    // One life is a complete creation and destruction: the host is built in the lambda's body and
    // destroyed when it returns.
    auto life = [] { Host host(60, 40); };
    // A few lives run before the measurement so that one-time costs, such as the shared font
    // registration, are already part of the baseline.
    for (int i = 0; i < 5; ++i)
        life();
    auto privateBytes = [] {
        PROCESS_MEMORY_COUNTERS counters = {};
        // The structure's size has to be filled in before the call.
        counters.cb = sizeof(counters);
        ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
        // PagefileUsage is the memory committed by the process, which does not shrink when the
        // system trims the working set. The cast to a signed type lets a decrease come out
        // negative instead of wrapping to a huge value.
        return static_cast<long long>(counters.PagefileUsage);
    };
    const long long before = privateBytes();
    for (int i = 0; i < 200; ++i)
        life();
    const long long grown = privateBytes() - before;
    // 200 lives that each kept three fonts would take about 130 MB; a small allowance for the heap.
    EXPECT_LT(grown, 40LL * 1024 * 1024) << grown / 1024 << " KB more after 200 window lives";
}

// --- MImageList ---

class ImageCache_ImageList : public ::testing::Test {
protected:
    // Three frames of 10 x 8 in red, green and blue make a strip of 30 x 8. The colours let the
    // drawing tests tell which frame was drawn.
    void SetUp() override {
        strip =
            VexilTest::WriteSkinStrip(L"imagelist_strip.png", 10, 8, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
        ASSERT_FALSE(strip.empty());
    }
    std::wstring strip;
    DUI::MImageList list;
};

TEST_F(ImageCache_ImageList, InsertAtZeroGoesFirstAndAnswersMinusOne) {
    // AddImage appends and answers the new entry's index, counted from zero.
    EXPECT_EQ(list.AddImage(strip.c_str(), 1, 3), 0);
    EXPECT_EQ(list.AddImage(strip.c_str(), 2, 3), 1);
    EXPECT_EQ(list.AddImage(strip.c_str(), 3, 3), 2);
    // The answer -1 is the same as for a refused insertion, so only the image count tells a caller
    // whether the entry went in. The ids now run 9, 1, 2, 3.
    EXPECT_EQ(list.InsertImage(0, L"first.png", 9, 1), -1);
    EXPECT_EQ(list.GetImageCount(), 4);
    EXPECT_EQ(list.GetItemImageData(0)->nID, 9);
    EXPECT_EQ(list.GetImagePath(0), CString(L"first.png"));
    EXPECT_EQ(list.GetItemImageData(1)->nID, 1);
    EXPECT_EQ(list.AddImage(strip.c_str(), 4, 3), 4);
    EXPECT_EQ(list.GetImageCount(), 5);
}

TEST_F(ImageCache_ImageList, RefusedInsertions) {
    list.AddImage(strip.c_str(), 1, 3);
    // With one entry, index 1 equals the count and is refused, so InsertImage cannot append;
    // AddImage does that.
    EXPECT_EQ(list.InsertImage(1, strip.c_str(), 2, 3), -1); // beyond the last entry
    EXPECT_EQ(list.InsertImage(-2, strip.c_str(), 2, 3), -1);
    EXPECT_EQ(list.AddImage(nullptr, 2, 3), -1);
    EXPECT_EQ(list.AddImage(strip.c_str(), 2, 0), -1); // the frame count divides the width
    EXPECT_EQ(list.InsertImage(0, strip.c_str(), 2, -1), -1);
    // Of all the calls above only the first added an entry, so a refusal leaves the list
    // unchanged.
    EXPECT_EQ(list.GetImageCount(), 1);
}

TEST_F(ImageCache_ImageList, EntriesAndLookups) {
    list.AddImage(strip.c_str(), 7, 3);
    list.AddImage(strip.c_str(), 8, 2);
    const DUI::_M_IAMGELIST* entry = list.GetItemImageData(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(entry->pImage, nullptr);
    EXPECT_EQ(entry->nFrameWidth, 10);
    EXPECT_EQ(entry->nHeight, 8);
    EXPECT_EQ(entry->nFrames, 3);
    EXPECT_EQ(list.GetItemImageData(1)->nFrameWidth, 15); // 30 / 2
    // The lookup by id gives the address of the entry in the list, not a copy.
    EXPECT_EQ(list.GetImageDataByID(8), list.GetItemImageData(1));
    EXPECT_EQ(list.GetImageDataByID(99), nullptr);
    EXPECT_EQ(list.GetImagePathByID(7), CString(strip.c_str()));
    EXPECT_TRUE(list.GetImagePathByID(99).IsEmpty());
    EXPECT_EQ(list.GetItemImageData(2), nullptr);
    EXPECT_EQ(list.GetItemImageData(-1), nullptr);
    // Path lookups answer an empty string for an unknown index or id, while the entry lookups
    // answer null.
    EXPECT_TRUE(list.GetImagePath(5).IsEmpty());
    EXPECT_TRUE(list.SetDrawImgSize(16, 12));
    EXPECT_EQ(list.GetIconSize(), CSize(16, 12));
    EXPECT_TRUE(list.DelAllImages());
    EXPECT_EQ(list.GetImageCount(), 0);
}

TEST_F(ImageCache_ImageList, FrameAtOrBeyondTheCountDrawsTheLastFrame) {
    list.AddImage(strip.c_str(), 1, 3);
    // The strip has frames 0 to 2, so 3 is the first index past the end and 50 lies far beyond it.
    // Both must show the last frame, blue.
    for (int frame : {0, 1, 2, 3, 50}) {
        FrameDib dib(40, 40);
        dib.Clear();
        {
            // The inner block ends the Graphics object before the pixels are read, so its drawing
            // has reached the bitmap.
            Gdiplus::Graphics g(dib.dc());
            list.DrawItemIcon(g, CRect(0, 0, 40, 40), 0, frame);
        }
        const uint32_t expected[] = {0xFF0000, 0x00FF00, 0x0000FF};
        // Natural size, centred: (15, 16) to (25, 24).
        EXPECT_TRUE(NearColor(dib.Pixel(20, 20), expected[frame < 2 ? frame : 2], 3)) << frame;
        // The offsets are (40 - 10) / 2 = 15 and (40 - 8) / 2 = 16. Column 14 and row 15 lie just
        // outside the image, while (15, 16) and (24, 23) are its first and last pixels.
        EXPECT_EQ(dib.Pixel(14, 20) & 0xFFFFFF, 0u) << frame;
        EXPECT_EQ(dib.Pixel(20, 15) & 0xFFFFFF, 0u) << frame;
        EXPECT_NE(dib.Pixel(15, 16) & 0xFFFFFF, 0u) << frame;
        EXPECT_NE(dib.Pixel(24, 23) & 0xFFFFFF, 0u) << frame;
    }
}

TEST_F(ImageCache_ImageList, FrameZeroIsStretchedIntoTheRectangle) {
    list.AddImage(strip.c_str(), 1, 3);
    FrameDib dib(40, 40);
    dib.Clear();
    {
        Gdiplus::Graphics g(dib.dc());
        // Without a frame argument the first frame fills the rectangle. Passing frame 0
        // explicitly, as in the test before, draws it at its natural size instead.
        list.DrawItemIcon(g, CRect(4, 4, 36, 36), 0);
        list.DrawItemIcon(g, CRect(0, 0, 40, 40), 7); // out of range: nothing
    }
    // Inside the stretched frame (its outermost pixels may be blended by the interpolation).
    EXPECT_TRUE(NearColor(dib.Pixel(6, 6), 0xFF0000, 3));
    EXPECT_TRUE(NearColor(dib.Pixel(31, 31), 0xFF0000, 3));
    // The point lies outside the first rectangle but inside the second, so it also proves that the
    // call with index 7 drew nothing.
    EXPECT_EQ(dib.Pixel(2, 2) & 0xFFFFFF, 0u);
}

TEST_F(ImageCache_ImageList, MissingFileIsCountedAndDrawsNothing) {
    // A file that cannot be loaded still gets an entry and an index, unlike a null path or a frame
    // count below one. The indexes of later images therefore do not shift when a picture is
    // absent.
    EXPECT_EQ(list.AddImage(L"C:\\no\\such\\icon.png", 5, 2), 0);
    EXPECT_EQ(list.GetImageCount(), 1);
    const DUI::_M_IAMGELIST* entry = list.GetItemImageData(0);
    ASSERT_NE(entry, nullptr);
    // Callers have to expect an entry without an image. Its sizes are zero, while the frame count
    // stays as requested.
    EXPECT_EQ(entry->pImage, nullptr);
    EXPECT_EQ(entry->nFrameWidth, 0);
    EXPECT_EQ(entry->nHeight, 0);
    EXPECT_EQ(entry->nFrames, 2);
    FrameDib dib(20, 20);
    dib.Clear();
    {
        Gdiplus::Graphics g(dib.dc());
        // Both ways of drawing are tried, stretched and by frame, since each has to cope with the
        // null image.
        list.DrawItemIcon(g, CRect(0, 0, 20, 20), 0);
        list.DrawItemIcon(g, CRect(0, 0, 20, 20), 0, 1);
    }
    EXPECT_EQ(Ink(dib), 0);
}
