// Image loading, image strips, nine-grid frames, text, memory bitmaps and bitmap files.

#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MRender.h"
#include "Manager.h"
#include "VexilResources.h"
#include "VexilVersion.h"
#include "test_render_support.h"

using DUI::MRender;
using render_test::ColourNear;
using render_test::Near;
using render_test::Surface;

namespace {

using ImagePtr = std::unique_ptr<Gdiplus::Image>;

// GetPixel belongs to Bitmap, so the cast holds for raster pictures such as the PNG and BMP images
// used here, and would not hold for a metafile. The alpha is returned too, which the scroll bar
// tests rely on.
render_test::Rgba ImagePixel(Gdiplus::Image* image, int x, int y) {
    Gdiplus::Color c;
    static_cast<Gdiplus::Bitmap*>(image)->GetPixel(x, y, &c);
    return render_test::Rgba{c.GetR(), c.GetG(), c.GetB(), c.GetA()};
}

// A 6 x 4 picture: left half red, right half blue, opaque.
std::vector<BYTE> RedBluePng() {
    // The colours are 0xAARRGGBB values. The two halves differ, so a mirrored picture or a wrong
    // row length shows up in the pixel checks.
    return render_test::MakePng(6, 4, [](int x, int) { return x < 3 ? 0xFFFF0000u : 0xFF0000FFu; });
}

// The module that carries the embedded images and the font. Tests check it for null first, because
// FindResourceW searches the running program when it is given a null module.
HMODULE Library() {
    return DUI::GetLibraryModule();
}

} // namespace

// ---- image loaders ----

TEST(Render_Images, LoadsAPngFileAndRefusesMissingOrBrokenFiles) {
    render_test::ScratchFolder folder;
    const std::vector<BYTE> png = RedBluePng();
    // The iterator arithmetic further down steps 8 bytes into this vector, so an empty picture has
    // to stop the test here.
    ASSERT_FALSE(png.empty());
    const std::wstring good = folder.Write(L"good.png", png);

    // The loader hands over a new object that the caller owns; ImagePtr deletes it at the end of
    // the test.
    ImagePtr image(MRender::LoadImageFromFile(good.c_str()));
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(6u, image->GetWidth());
    EXPECT_EQ(4u, image->GetHeight());
    // PNG is lossless, so the first and the last pixel can be compared with tolerance 0.
    EXPECT_TRUE(ColourNear(ImagePixel(image.get(), 0, 0), 255, 0, 0, 0));
    EXPECT_TRUE(ColourNear(ImagePixel(image.get(), 5, 3), 0, 0, 255, 0));

    // The first half still begins with the PNG signature but lacks the end of the file, and the
    // first 8 bytes are the signature alone. A loader that trusts the signature would accept both.
    const std::vector<BYTE> half(png.begin(), png.begin() + png.size() / 2);
    const std::vector<BYTE> header(png.begin(), png.begin() + 8);
    std::vector<BYTE> garbage(200);
    // The formula yields the same bytes in each run, starting 11, 48, 85, which matches no common
    // image signature.
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<BYTE>(i * 37 + 11);
    struct Case {
        const wchar_t* name;
        std::wstring path;
    } cases[] = {
        {L"missing", folder.File(L"missing.png")},
        {L"zero bytes", folder.Write(L"empty.png", {})},
        {L"truncated", folder.Write(L"half.png", half)},
        {L"signature only", folder.Write(L"header.png", header)},
        {L"garbage", folder.Write(L"garbage.png", garbage)},
        {L"folder", folder.File(L"")},
    };
    // Each path must give null, not an object in an error state that the caller would have to ask
    // for its status.
    for (const Case& c : cases) {
        Gdiplus::Image* broken = MRender::LoadImageFromFile(c.path.c_str());
        // The wide name is narrowed character by character for the message, which works because
        // the names are plain ASCII.
        EXPECT_EQ(nullptr, broken) << std::string(c.name, c.name + wcslen(c.name));
        // Deleting null does nothing. If the expectation fails, the test goes on and this frees
        // the object that came back.
        delete broken;
    }
}

TEST(Render_Images, LoadImageFromFileExMakesThumbnails) {
    render_test::ScratchFolder folder;
    const std::wstring path = folder.Write(L"pic.png", RedBluePng());

    // A width and height of 0 ask for the picture's own size, 6 x 4.
    ImagePtr own(MRender::LoadImageFromFileEx(path.c_str(), 0, 0));
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(6u, own->GetWidth());
    EXPECT_EQ(4u, own->GetHeight());

    // Non-zero sizes are taken exactly, here twice the original in both directions.
    ImagePtr scaled(MRender::LoadImageFromFileEx(path.c_str(), 12, 8));
    ASSERT_NE(nullptr, scaled);
    EXPECT_EQ(12u, scaled->GetWidth());
    EXPECT_EQ(8u, scaled->GetHeight());

    // The missing file gives null in this form as well, so there is no object to free.
    EXPECT_EQ(nullptr, MRender::LoadImageFromFileEx(folder.File(L"none.png").c_str(), 0, 0));
}

TEST(Render_Images, LoadsFromMemoryAndKeepsItsOwnCopy) {
    std::vector<BYTE> png = RedBluePng();
    // The size is passed separately from the pointer, because the loader cannot find the end of
    // the data by itself.
    ImagePtr image(MRender::LoadImageFromMemory(png.data(), static_cast<UINT>(png.size())));
    ASSERT_NE(nullptr, image);
    // The caller's bytes may go away: the image decodes from its own copy.
    std::fill(png.begin(), png.end(), 0);
    // The bytes were overwritten first, so even if the memory is not given back by shrink_to_fit,
    // a loader that had kept the pointer would now read zeros.
    png.clear();
    png.shrink_to_fit();
    Surface s(6, 4);
    {
        Gdiplus::Graphics g(s.dc());
        // Drawing forces the pixels to be decoded, after the caller's buffer is gone. The target
        // is 6 x 4, the picture's own size, so no scaling mixes the two colours.
        EXPECT_EQ(Gdiplus::Ok, g.DrawImage(image.get(), 0, 0, 6, 4));
    }
    EXPECT_TRUE(ColourNear(s.Pixel(1, 1), 255, 0, 0, 0));
    EXPECT_TRUE(ColourNear(s.Pixel(4, 2), 0, 0, 255, 0));
}

TEST(Render_Images, MemoryLoaderRefusesEmptyTruncatedAndForeignBytes) {
    const std::vector<BYTE> png = RedBluePng();
    const std::vector<BYTE> text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    // A null pointer with a non-zero size and a good pointer with size 0 are separate cases, and
    // both must be refused before anything is read.
    EXPECT_EQ(nullptr, MRender::LoadImageFromMemory(nullptr, 100));
    EXPECT_EQ(nullptr, MRender::LoadImageFromMemory(png.data(), 0));
    // Cut at half its length, the picture must fail at load time and not later, when it is first
    // drawn.
    EXPECT_EQ(nullptr, MRender::LoadImageFromMemory(png.data(), static_cast<UINT>(png.size() / 2)));
    EXPECT_EQ(nullptr, MRender::LoadImageFromMemory(png.data(), 8));
    EXPECT_EQ(nullptr, MRender::LoadImageFromMemory(text.data(), static_cast<UINT>(text.size())));
}

TEST(Render_Images, LoadsTheEmbeddedScrollBarImages) {
    ASSERT_NE(nullptr, Library());
    struct Case {
        UINT id;
        const wchar_t* type;
        UINT width, height;
    } cases[] = {
        {IDR_VEXIL_SCROLL_H, DUI::kResTypePng, 22, 20},
        {IDR_VEXIL_SCROLL_V, DUI::kResTypePng, 12, 72},
        {IDR_VEXIL_SCROLL_V, L"png", 12, 72},           // type names compare without case
        {0x10000 + IDR_VEXIL_SCROLL_H, L"PNG", 22, 20}, // only the low 16 bits are the id
    };
    for (const Case& c : cases) {
        ImagePtr image(MRender::LoadImageFromIDResource(c.id, c.type, Library()));
        // Stops the test before the null pointer would be used for the size checks.
        ASSERT_NE(nullptr, image) << c.id;
        EXPECT_EQ(c.width, image->GetWidth()) << c.id;
        EXPECT_EQ(c.height, image->GetHeight()) << c.id;
    }
}

TEST(Render_Images, EmbeddedImagesHaveTheScrollBarFrameLayout) {
    // Horizontal: four rows of 5 pixels: the track line in row 0, then three opaque thumbs.
    ImagePtr h(MRender::LoadImageFromIDResource(IDR_VEXIL_SCROLL_H, L"PNG", Library()));
    ASSERT_NE(nullptr, h);
    // Column 11 is the middle of the 22-pixel width. The first frame is clear at its upper edge
    // and has something drawn in its middle row 2.
    EXPECT_EQ(0, ImagePixel(h.get(), 11, 0).a);
    EXPECT_GT(ImagePixel(h.get(), 11, 2).a, 0);
    for (int row = 1; row < 4; ++row) {
        // Each frame is 5 rows high, so row * 5 + 2 is its middle line: 7, 12 and 17 for the three
        // thumbs.
        EXPECT_EQ(255, ImagePixel(h.get(), 11, row * 5 + 2).a) << row;
        EXPECT_EQ(255, ImagePixel(h.get(), 6, row * 5 + 2).a) << row;
    }
    // The thumbs differ by state.
    EXPECT_NE(ImagePixel(h.get(), 11, 7).r, ImagePixel(h.get(), 11, 17).r);
    // Vertical: three columns of 4 pixels, each an opaque thumb over the full height.
    ImagePtr v(MRender::LoadImageFromIDResource(IDR_VEXIL_SCROLL_V, L"PNG", Library()));
    ASSERT_NE(nullptr, v);
    for (int column = 0; column < 3; ++column) {
        // Frames are 4 columns wide, so + 1 and + 2 hit the two inner columns. Row 36 is the
        // middle of the 72 rows and row 6 lies near the top.
        EXPECT_EQ(255, ImagePixel(v.get(), column * 4 + 1, 36).a) << column;
        EXPECT_EQ(255, ImagePixel(v.get(), column * 4 + 2, 6).a) << column;
    }
}

TEST(Render_Images, ResourceLoaderRefusesMissingAndUndecodableResources) {
    // No resource has this number. The next check uses a valid number under another type, since a
    // resource is found by type and number together.
    EXPECT_EQ(nullptr, MRender::LoadImageFromIDResource(999, L"PNG", Library()));
    EXPECT_EQ(nullptr, MRender::LoadImageFromIDResource(IDR_VEXIL_SCROLL_H, L"GIF", Library()));
    // The font resource exists but is no image.
    EXPECT_EQ(nullptr, MRender::LoadImageFromIDResource(IDR_VEXIL_FONT, DUI::kResTypeTtf, Library()));
    // The test program has no PNG resources of its own.
    EXPECT_EQ(nullptr,
              MRender::LoadImageFromIDResource(IDR_VEXIL_SCROLL_H, L"PNG", ::GetModuleHandleW(nullptr)));
}

TEST(Render_Resources, FontAndVersionAreEmbedded) {
    HMODULE library = Library();
    ASSERT_NE(nullptr, library);
    HRSRC font = ::FindResourceW(library, MAKEINTRESOURCEW(IDR_VEXIL_FONT), L"TTF");
    ASSERT_NE(nullptr, font);
    // Looked up with the lower-case type name as well.
    EXPECT_NE(nullptr, ::FindResourceW(library, MAKEINTRESOURCEW(IDR_VEXIL_FONT), L"ttf"));
    // The size is taken from the same resource handle as the data and is passed on to the font
    // installer below. The lower limit guards against an empty or stub resource.
    const DWORD size = ::SizeofResource(library, font);
    EXPECT_GT(size, 100000u);
    // LockResource returns a pointer into the loaded module. It stays valid while the library is
    // loaded and needs no release.
    const void* data = ::LockResource(::LoadResource(library, font));
    ASSERT_NE(nullptr, data);
    DWORD installed = 0;
    // Windows parses the data here, so a damaged font gives a null handle. The count is the number
    // of fonts installed, and the file must contain exactly one. The cast is needed because the
    // parameter is not const.
    HANDLE handle = ::AddFontMemResourceEx(const_cast<void*>(data), size, nullptr, &installed);
    EXPECT_NE(nullptr, handle);
    EXPECT_EQ(1u, installed);
    // Takes the private font out of the process again, so later tests do not find it installed.
    if (handle)
        ::RemoveFontMemResourceEx(handle);

    // Confirms that the library has a version resource; the next test reads its contents.
    EXPECT_NE(nullptr, ::FindResourceW(library, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION));
}

// The version block of Vexil.dll carries the version of the headers.
TEST(Render_Resources, VersionBlockMatchesTheVersionHeader) {
    HMODULE library = Library();
    HRSRC info = ::FindResourceW(library, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    ASSERT_NE(nullptr, info);
    const auto* bytes = static_cast<const BYTE*>(::LockResource(::LoadResource(library, info)));
    const DWORD size = ::SizeofResource(library, info);
    const VS_FIXEDFILEINFO* fixed = nullptr;
    // The fixed part follows a header and a text key and is aligned to 4 bytes, so a scan in steps
    // of 4 finds it without parsing the key. The condition keeps the whole structure inside the
    // resource, so no candidate reads past the end.
    for (DWORD offset = 0; offset + sizeof(VS_FIXEDFILEINFO) <= size; offset += 4) {
        const auto* candidate = reinterpret_cast<const VS_FIXEDFILEINFO*>(bytes + offset);
        // The signature marks the start of VS_FIXEDFILEINFO, and the first match ends the scan.
        if (candidate->dwSignature == 0xFEEF04BD) {
            fixed = candidate;
            break;
        }
    }
    ASSERT_NE(nullptr, fixed);
    // Each 32-bit field packs two numbers. The MS half holds major and minor, and the high word of
    // the LS half holds the patch number. The low word of the LS half is not checked.
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), VEXIL_VERSION_MAJOR);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), VEXIL_VERSION_MINOR);
    EXPECT_EQ(HIWORD(fixed->dwFileVersionLS), VEXIL_VERSION_PATCH);
    // The product version is compared in its major number alone.
    EXPECT_EQ(HIWORD(fixed->dwProductVersionMS), VEXIL_VERSION_MAJOR);
}

TEST(Render_Images, LoadIconFromFileGivesTheFilesIcon) {
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    // Notepad stands in for a program that has an icon of its own. The path is built from the
    // system directory because Windows may be installed on another drive or in another folder.
    const std::wstring notepad = std::wstring(system) + L"\\notepad.exe";
    HICON icon = MRender::LoadIconFromFile(notepad.c_str());
    // The caller owns the returned icon and has to destroy it.
    EXPECT_NE(nullptr, icon);
    if (icon)
        ::DestroyIcon(icon);
}

// ---- image strips ----

TEST(Render_Strip, FrameWidthRefusesFrameCountsBelowOne) {
    struct Case {
        // The width is divided in whole numbers: 42 / 4 = 10, and the 2 columns left over belong
        // to no frame. Frame counts of 0 and -1 give 0 instead of dividing, and a width of -8
        // gives 0 and not -4.
        int width, frames, expected;
    } cases[] = {{40, 4, 10}, {42, 4, 10}, {40, 1, 40}, {40, 0, 0}, {40, -1, 0}, {0, 3, 0}, {-8, 2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, MRender::GetFrameWidth(c.width, c.frames)) << c.width << " / " << c.frames;
}

TEST(Render_Strip, FrameRectPicksOneFrameOfTheStrip) {
    // 40 columns in 4 frames make frames of 10, so frame 2 covers columns 20 to 29 over the full
    // height of 7.
    Gdiplus::Bitmap strip(40, 7, PixelFormat32bppARGB);
    // The rectangle starts with other values to show that each side is overwritten.
    CRect src(1, 2, 3, 4);
    ASSERT_TRUE(MRender::GetFrameRect(&strip, 4, 2, src));
    EXPECT_EQ(CRect(20, 0, 30, 7), src);

    struct Case {
        Gdiplus::Image* image;
        // The index counts from 0, so index 4 of 4 frames is already out of range. With 41 frames
        // in 40 columns the frame width would be 0, which is refused as well.
        int frames, index;
    } refused[] = {{&strip, 0, 0},  {&strip, -1, 0}, {&strip, 4, 4},
                   {&strip, 4, -1}, {&strip, 41, 0}, {nullptr, 4, 0}};
    for (const Case& c : refused) {
        CRect untouched(1, 2, 3, 4);
        EXPECT_FALSE(MRender::GetFrameRect(c.image, c.frames, c.index, untouched))
            << c.frames << " " << c.index;
        // On failure the rectangle keeps what the caller put into it, so the result must be
        // checked before the rectangle is used.
        EXPECT_EQ(CRect(1, 2, 3, 4), untouched);
    }
}

// ---- nine-grid frames ----

namespace {

// Nine colours, one for each cell of a 3 x 3 grid.
const DWORD kGrid[3][3] = {
    {0xFFFF0000, 0xFF00FF00, 0xFF0000FF},
    {0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF},
    {0xFF800000, 0xFF008000, 0xFF000080},
};

// Turns a grid cell's 0xAARRGGBB value into separate channels, so that tests can compare drawn
// pixels with the cell they came from.
render_test::Rgba Expected(int row, int column) {
    const DWORD c = kGrid[row][column];
    return render_test::Rgba{static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                             static_cast<int>(c & 0xFF), 255};
}

// A bitmap whose columns split at x1, x2 and rows at y1, y2 into the nine grid colours, placed at
// horizontal offset `offset` inside a strip `offset` wider (the extra columns are white).
Gdiplus::Bitmap* GridBitmap(int width, int height, int x1, int x2, int y1, int y2, int offset = 0) {
    // The caller owns the bitmap. Width and height describe the grid alone, and the offset is
    // added on the left.
    auto* bitmap = new Gdiplus::Bitmap(width + offset, height, PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width + offset; ++x) {
            // White is none of the nine grid colours, so a pixel taken from the wrong frame can be
            // recognised in the result.
            if (x < offset) {
                bitmap->SetPixel(x, y, Gdiplus::Color(0xFFFFFFFF));
                continue;
            }
            const int gx = x - offset;
            // x1 is the first column of the middle cell and x2 the first column of the right one.
            // With 4 and 8 the cells take columns 0 to 3, 4 to 7 and 8 to 11; the rows follow the
            // same rule.
            const int column = gx < x1 ? 0 : gx < x2 ? 1 : 2;
            const int row = y < y1 ? 0 : y < y2 ? 1 : 2;
            bitmap->SetPixel(x, y, Gdiplus::Color(kGrid[row][column]));
        }
    }
    return bitmap;
}

// Looks at one pixel in the middle of each of the nine pieces. The four numbers are the margins on
// the left, top, right and bottom, and the pieces between them are the stretched ones.
void ExpectGrid(const Surface& s, const CRect& dst, int l, int t, int r, int b) {
    // For a destination from 10 to 90 with margins of 4 this gives 10 + 2 = 12, (14 + 86) / 2 = 50
    // and 90 - 1 - 2 = 87. The - 1 is there because the right edge is exclusive.
    const int xs[3] = {dst.left + l / 2, (dst.left + l + dst.right - r) / 2, dst.right - 1 - r / 2};
    const int ys[3] = {dst.top + t / 2, (dst.top + t + dst.bottom - b) / 2, dst.bottom - 1 - b / 2};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const render_test::Rgba e = Expected(row, column);
            EXPECT_TRUE(ColourNear(s.Pixel(xs[column], ys[row]), e.r, e.g, e.b, 8))
                << "row " << row << " column " << column;
        }
    }
}

} // namespace

TEST(Render_Frame, NineGridKeepsCornersAndStretchesEdgesAndCentre) {
    // The source is split into nine cells of 4 x 4, which matches the margin of 4 passed to
    // DrawImageFrame below.
    std::unique_ptr<Gdiplus::Bitmap> source(GridBitmap(12, 12, 4, 8, 4, 8));
    Surface s(100, 80);
    s.Fill(0, 0, 0);
    const CRect dst(10, 5, 90, 75);
    {
        Gdiplus::Graphics g(s.dc());
        // After the destination come the source's x, y, width and height, then a single margin
        // that is used on all four sides.
        MRender::DrawImageFrame(g, source.get(), dst, 0, 0, 12, 12, 4);
    }
    ExpectGrid(s, dst, 4, 4, 4, 4);
    // Corners keep their size: the red corner ends at 4 pixels.
    EXPECT_TRUE(ColourNear(s.Pixel(13, 8), 255, 0, 0, 8));
    // Column 15 is the second column of the top edge piece, which is green. The wide tolerance of
    // 60 still rejects a red corner that was stretched along with the edge.
    EXPECT_FALSE(ColourNear(s.Pixel(15, 8), 255, 0, 0, 60));
    // Nothing outside the destination.
    EXPECT_EQ(0, s.CountDifferent(RECT{0, 0, 100, 5}, 0, 0, 0));
    // These strips, with the one above, surround the destination from 10 to 90 and 5 to 75.
    EXPECT_EQ(0, s.CountDifferent(RECT{0, 75, 100, 80}, 0, 0, 0));
    EXPECT_EQ(0, s.CountDifferent(RECT{0, 0, 10, 80}, 0, 0, 0));
    EXPECT_EQ(0, s.CountDifferent(RECT{90, 0, 100, 80}, 0, 0, 0));
}

// A piece of one colour is filled rather than stretched; a piece of several colours is still stretched.
TEST(Render_Frame, AStretchedPieceOfTwoColoursKeepsBoth) {
    Gdiplus::Bitmap source(12, 12, PixelFormat32bppARGB);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // The 4 x 4 centre has two white columns and two black ones, while the eight pieces
            // around it are blue.
            const bool centre = x >= 4 && x < 8 && y >= 4 && y < 8;
            source.SetPixel(x, y, Gdiplus::Color(!centre ? 0xFF0000FF : x < 6 ? 0xFFFFFFFF : 0xFF000000));
        }
    }
    Surface s(100, 80);
    // This green does not occur in the source, so a piece that was left out would show.
    s.Fill(0, 128, 0);
    const CRect dst(10, 5, 90, 75);
    {
        Gdiplus::Graphics g(s.dc());
        MRender::DrawImageFrame(g, &source, dst, 0, 0, 12, 12, 4);
    }
    // The centre piece covers columns 14 to 85, with its colour change near column 50. Filling it
    // with one colour would fail either this check or the next. The tolerance of 40 leaves room
    // for the filter's smoothing.
    EXPECT_TRUE(ColourNear(s.Pixel(20, 40), 255, 255, 255, 40));
    EXPECT_TRUE(ColourNear(s.Pixel(80, 40), 0, 0, 0, 40));
    EXPECT_TRUE(ColourNear(s.Pixel(50, 7), 0, 0, 255, 8)); // the top edge, one colour
}

TEST(Render_Frame, StretchedPiecesCoverTheirWholeRectangle) {
    // With the default interpolation a stretched piece samples beyond its source edges: those samples
    // must not leave a faded or empty first row or column at the seams.
    std::unique_ptr<Gdiplus::Bitmap> source(GridBitmap(12, 12, 4, 8, 4, 8));
    Surface s(100, 80);
    s.Fill(0, 0, 0);
    const CRect dst(10, 5, 90, 75);
    {
        Gdiplus::Graphics g(s.dc());
        MRender::DrawImageFrame(g, source.get(), dst, 0, 0, 12, 12, 4);
    }
    // The first and last columns and rows of the stretched pieces, next to the corners.
    struct Seam {
        // x and y are a destination pixel, and row and column name the grid cell whose colour it
        // must have. With a margin of 4 the stretched pieces begin at left + 4 and end at right -
        // 5.
        int x, y, row, column;
    } seams[] = {
        {dst.left + 4, dst.top + 2, 0, 1},  {dst.right - 5, dst.top + 2, 0, 1},
        {dst.left + 2, dst.top + 4, 1, 0},  {dst.left + 2, dst.bottom - 5, 1, 0},
        {dst.left + 4, dst.top + 4, 1, 1},  {dst.right - 5, dst.bottom - 5, 1, 1},
        {dst.right - 3, dst.top + 4, 1, 2}, {dst.left + 4, dst.bottom - 3, 2, 1},
    };
    for (const Seam& seam : seams) {
        const render_test::Rgba e = Expected(seam.row, seam.column);
        // The surface was black before drawing, so a half-covered seam pixel would drop from 255
        // to about 127, far outside the tolerance of 24.
        EXPECT_TRUE(ColourNear(s.Pixel(seam.x, seam.y), e.r, e.g, e.b, 24))
            << "pixel (" << seam.x << ", " << seam.y << ") = " << int(s.Pixel(seam.x, seam.y).r) << ","
            << int(s.Pixel(seam.x, seam.y).g) << "," << int(s.Pixel(seam.x, seam.y).b);
    }
}

TEST(Render_Frame, FourMarginsAndAFrameOfAStrip) {
    // Frame 1 of a two-frame strip: the grid starts at x = 14 (frame width 14), margins l 2, t 3, r 4, b 1.
    std::unique_ptr<Gdiplus::Bitmap> strip(GridBitmap(14, 9, 2, 10, 3, 8, 14));
    Surface s(120, 60);
    s.Fill(0, 0, 0);
    const CRect dst(10, 10, 110, 50);
    {
        Gdiplus::Graphics g(s.dc());
        // Nearest-neighbour sampling takes single source pixels and does not mix them, so a white
        // pixel in the result can come only from reading outside frame 1.
        g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        // The source rectangle starts at x = 14, and the margins follow in the order left, top,
        // right, bottom. Four different margins expose two that are swapped.
        MRender::DrawImageFrameMID(g, strip.get(), dst, 14, 0, 14, 9, 2, 3, 4, 1);
    }
    ExpectGrid(s, dst, 2, 3, 4, 1);
    // No white column of frame 0 shows anywhere.
    int white = 0;
    // Goes over the whole destination, because a leaked column at the edge of one piece would
    // escape the nine samples of ExpectGrid.
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 110; ++x)
            if (ColourNear(s.Pixel(x, y), 255, 255, 255, 30))
                ++white;
    EXPECT_EQ(0, white);
}

// Every destination pixel of every piece has exactly its piece's colour, on solid 3 x 3 sources stretched
// and shrunk by odd factors: no pixel left unpainted at a seam, none of a neighbour's colour bled in.
TEST(Render_Frame, EveryPixelOfEachPieceHasItsPiecesColour) {
    struct Case {
        const char* what;
        // Sizes are given per cell, so the stretch factor is the destination middle divided by the
        // source middle: 21 / 3 = 7 across and 25 / 5 = 5 down in the second case.
        int cellW, midW, cellH, midH; // source: corner cells and middle cells
        int dstMidW, dstMidH;         // destination middle sizes
        int offset;                   // frame offset in a strip
        Gdiplus::InterpolationMode mode;
        // In the last case the margins equal the corner cell, 3 wide and 2 high. The piece limits
        // below are computed from the cell sizes and rely on that.
        int l, t, r, b; // margins; -1: DrawImageFrame with cellW
    } cases[] = {
        {"stretched x3", 4, 4, 4, 4, 12, 12, 0, Gdiplus::InterpolationModeDefault, -1, 0, 0, 0},
        {"stretched x7 and x5", 6, 3, 6, 5, 21, 25, 0, Gdiplus::InterpolationModeDefault, -1, 0, 0, 0},
        {"stretched x9, bicubic", 5, 2, 5, 2, 18, 18, 0, Gdiplus::InterpolationModeHighQualityBicubic, -1, 0,
         0, 0},
        {"shrunk /3", 4, 21, 4, 21, 7, 7, 0, Gdiplus::InterpolationModeDefault, -1, 0, 0, 0},
        {"shrunk /7 and /5", 6, 49, 6, 35, 7, 7, 0, Gdiplus::InterpolationModeDefault, -1, 0, 0, 0},
        {"shrunk /3, bicubic", 4, 27, 4, 27, 9, 9, 0, Gdiplus::InterpolationModeHighQualityBicubic, -1, 0, 0,
         0},
        {"stretched x3, frame 1 of a strip", 4, 4, 4, 4, 12, 12, 12, Gdiplus::InterpolationModeDefault, -1, 0, 0,
         0},
        {"four margins, x5 and /3", 3, 5, 2, 21, 25, 7, 0, Gdiplus::InterpolationModeDefault, 3, 2, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two corner cells and a middle make up the source: 2 * 6 + 3 = 15 by 2 * 6 + 5 = 17 in
        // the second case. The destination is 2 * 6 + 21 = 33 by 2 * 6 + 25 = 37, with corners of
        // unchanged size.
        const int sw = 2 * c.cellW + c.midW, sh = 2 * c.cellH + c.midH;
        std::unique_ptr<Gdiplus::Bitmap> source(
            GridBitmap(sw, sh, c.cellW, c.cellW + c.midW, c.cellH, c.cellH + c.midH, c.offset));
        const int dw = 2 * c.cellW + c.dstMidW, dh = 2 * c.cellH + c.dstMidH;
        Surface s(dw + 20, dh + 20);
        s.Fill(0, 0, 0);
        // The frame starts at (7, 9), so a mix-up of x and y or a forgotten origin moves it
        // visibly. The surface is 20 larger in both directions and leaves a margin on each side.
        const CRect dst(7, 9, 7 + dw, 9 + dh);
        {
            Gdiplus::Graphics g(s.dc());
            g.SetInterpolationMode(c.mode);
            if (c.l < 0)
                MRender::DrawImageFrame(g, source.get(), dst, c.offset, 0, sw, sh, c.cellW);
            else
                MRender::DrawImageFrameMID(g, source.get(), dst, c.offset, 0, sw, sh, c.l, c.t, c.r, c.b);
        }
        // Neighbouring entries enclose one piece, the second one exclusive. In the first case they
        // are 7, 11, 23 and 27, so the middle piece covers columns 11 to 22.
        const int xs[4] = {dst.left, dst.left + c.cellW, dst.right - c.cellW, dst.right};
        const int ys[4] = {dst.top, dst.top + c.cellH, dst.bottom - c.cellH, dst.bottom};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const render_test::Rgba e = Expected(row, column);
                int wrong = 0;
                int firstX = -1, firstY = -1;
                for (int y = ys[row]; y < ys[row + 1]; ++y)
                    for (int x = xs[column]; x < xs[column + 1]; ++x)
                        if (!ColourNear(s.Pixel(x, y), e.r, e.g, e.b, 2)) {
                            // The count is compared before it is raised, so the position is stored
                            // for the first wrong pixel alone. One message per piece then replaces
                            // one per pixel.
                            if (wrong++ == 0)
                                firstX = x, firstY = y;
                        }
                const render_test::Rgba got = s.Pixel(firstX, firstY);
                EXPECT_EQ(wrong, 0) << "piece row " << row << " column " << column << ", first at (" << firstX
                                    << ", " << firstY << "): " << int(got.r) << "," << int(got.g) << ","
                                    << int(got.b);
            }
        }
        // Nothing outside the destination.
        int outside = 0;
        // PtInRect leaves out the right and bottom edge, just as drawing does, so the pixels
        // directly on those edges count as outside and must be black still.
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (!dst.PtInRect(CPoint(x, y)) && !ColourNear(s.Pixel(x, y), 0, 0, 0, 0))
                    ++outside;
        EXPECT_EQ(outside, 0);
    }
}

// A large stretched piece with shading is filtered as before, whatever the single-colour pieces around it.
TEST(Render_Frame, LargeStretchedShadingIsStillFiltered) {
    // Solid corners and edges; a centre of two black columns and two white ones.
    std::unique_ptr<Gdiplus::Bitmap> source(GridBitmap(12, 12, 4, 8, 4, 8));
    // Overwrites the centre cell of the grid. Its columns 4 and 5 turn black and 6 and 7 white,
    // while the coloured cells around it stay solid.
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            source->SetPixel(x, y, Gdiplus::Color(x < 6 ? 0xFF000000 : 0xFFFFFFFF));
    Surface s(220, 120);
    // Blue as background makes an unpainted or half-covered centre pixel fail the test for grey
    // below.
    s.Fill(0, 0, 255);
    // The centre grows from 4 x 4 to 192 x 92 pixels, so one source column spreads over 48
    // destination columns and the transition is wide enough to count.
    const CRect dst(10, 10, 210, 110);
    {
        Gdiplus::Graphics g(s.dc());
        MRender::DrawImageFrame(g, source.get(), dst, 0, 0, 12, 12, 4);
    }
    // Along the centre's middle row the black runs into the white through greys.
    int greys = 0;
    for (int x = dst.left + 4; x < dst.right - 4; ++x) {
        const render_test::Rgba p = s.Pixel(x, 60);
        // Equal channels mean that the pixel is a mix of black and white alone. A colour from a
        // neighbouring cell or from the background would upset the balance.
        EXPECT_TRUE(p.r == p.g && p.g == p.b) << x;
        // Adds 1 for a middle grey, so near-black and near-white pixels are not counted as part of
        // the transition.
        greys += p.r > 40 && p.r < 215 ? 1 : 0;
    }
    // Copying the nearest source pixel, or filling the piece with one colour, would give no greys
    // at all.
    EXPECT_GT(greys, 10);
    // Two pixels in from either end of the centre the colours must be pure again, so the filter
    // does not draw in the edge cells next to it.
    EXPECT_TRUE(ColourNear(s.Pixel(dst.left + 6, 60), 0, 0, 0, 8));
    EXPECT_TRUE(ColourNear(s.Pixel(dst.right - 7, 60), 255, 255, 255, 8));
    // The solid edges keep their colour to the last pixel.
    const render_test::Rgba top = Expected(0, 1);
    for (int x = dst.left + 4; x < dst.right - 4; ++x)
        EXPECT_TRUE(ColourNear(s.Pixel(x, dst.top), top.r, top.g, top.b, 2)) << x;
}

TEST(Render_Frame, NullImageAndTinyDestinationsDrawOnlyTheCorners) {
    std::unique_ptr<Gdiplus::Bitmap> source(GridBitmap(12, 12, 4, 8, 4, 8));
    Surface s(60, 60);
    s.Fill(0, 0, 0);
    {
        Gdiplus::Graphics g(s.dc());
        // A null image must be ignored, even with a valid destination and margin.
        MRender::DrawImageFrame(g, nullptr, CRect(0, 0, 60, 60), 0, 0, 12, 12, 4);
        EXPECT_EQ(0, s.CountDifferent(RECT{0, 0, 60, 60}, 0, 0, 0));
        // Smaller than twice the margin, and empty: edges and centre have no positive size and are
        // skipped; the four corners keep their size and overlap.
        MRender::DrawImageFrame(g, source.get(), CRect(10, 10, 16, 16), 0, 0, 12, 12, 4);
        // At an empty rectangle the left corners start at 40 and the right ones at 40 - 4 = 36, so
        // the four corners together cover 36 to 43 in both directions.
        MRender::DrawImageFrame(g, source.get(), CRect(40, 40, 40, 40), 0, 0, 12, 12, 4);
    }
    // In the 6-pixel frame the right corners begin at 16 - 4 = 12. Columns and rows 10 and 11 of
    // the top-left corner are therefore not painted over.
    EXPECT_TRUE(ColourNear(s.Pixel(10, 10), 255, 0, 0, 8)); // top-left corner
    EXPECT_TRUE(ColourNear(s.Pixel(15, 15), 0, 0, 128, 8)); // bottom-right corner drawn last
    EXPECT_TRUE(ColourNear(s.Pixel(39, 39), 0, 0, 128, 8)); // bottom-right corner of the empty frame
    // 36 is 6 * 6: the overlapping corners leave no pixel of the small frame black.
    EXPECT_EQ(36, s.CountDifferent(RECT{10, 10, 16, 16}, 0, 0, 0, 0));
    int outside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool inSmall = x >= 10 && x < 16 && y >= 10 && y < 16;
            // The corners of the empty frame are allowed here although its rectangle has no area.
            // Pixels away from both squares must be untouched.
            const bool inEmpty = x >= 36 && x < 44 && y >= 36 && y < 44;
            if (!inSmall && !inEmpty && !ColourNear(s.Pixel(x, y), 0, 0, 0, 0))
                ++outside;
        }
    EXPECT_EQ(0, outside);
}

// ---- text ----

namespace {

// The library's embedded font as a GDI+ family.
class EmbeddedFont {
public:
    // Loads the font from the library's resource, so the text tests do not depend on installed
    // fonts. Whatever step fails, ok() stays false, and the tests assert it before they use the
    // family.
    EmbeddedFont() {
        HMODULE library = Library();
        HRSRC info = ::FindResourceW(library, MAKEINTRESOURCEW(IDR_VEXIL_FONT), L"TTF");
        if (!info)
            return;
        const void* data = ::LockResource(::LoadResource(library, info));
        // The resource bytes remain mapped as long as the library is loaded, so no separate buffer
        // has to be kept alive next to the collection.
        m_collection.AddMemoryFont(data, static_cast<INT>(::SizeofResource(library, info)));
        INT found = 0;
        // The family is fetched only when the collection has at least one. GDI+ writes it into
        // m_family and reports in found how many it stored.
        if (m_collection.GetFamilyCount() > 0)
            m_collection.GetFamilies(1, &m_family, &found);
        m_ok = found == 1;
    }
    bool ok() const { return m_ok; }
    const Gdiplus::FontFamily* family() const { return &m_family; }

private:
    // The collection is declared before the family that comes from it. Members are destroyed in
    // reverse order, so the family goes first.
    Gdiplus::PrivateFontCollection m_collection;
    Gdiplus::FontFamily m_family;
    bool m_ok = false;
};

} // namespace

TEST(Render_Text, BoundsGrowWithTheText) {
    EmbeddedFont embedded;
    ASSERT_TRUE(embedded.ok());
    // UnitPixel makes the size 20 pixels whatever the resolution of the screen, so the
    // measurements can be compared between machines.
    Gdiplus::Font font(embedded.family(), 20.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    ASSERT_TRUE(font.IsAvailable());

    const Gdiplus::Size one = MRender::GetTextBounds(font, L"W");
    const Gdiplus::Size three = MRender::GetTextBounds(font, L"WWW");
    const Gdiplus::Size six = MRender::GetTextBounds(font, L"WWWWWW");
    EXPECT_GT(one.Width, 0);
    // The limits are loose: three letters must be wider than two single ones. An exact factor of 3
    // would depend on spacing and rounding.
    EXPECT_GT(three.Width, 2 * one.Width);
    EXPECT_GT(six.Width, three.Width);
    // One line high: at least the line spacing.
    const float lineSpacing = font.GetHeight(0.0f);
    EXPECT_GE(one.Height, static_cast<int>(lineSpacing));
    // The height belongs to the line and not to the number of letters in it.
    EXPECT_EQ(one.Height, six.Height);
    EXPECT_EQ(0, MRender::GetTextBounds(font, L"").Width);

    // The caller's format gives the same single-line result.
    Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap);
    // This overload takes a StringFormat but no width limit, and with NoWrap it must agree with
    // the form that takes the text alone.
    EXPECT_EQ(six.Width, MRender::GetTextBounds(font, format, L"WWWWWW").Width);
}

TEST(Render_Text, WrappedBoundsGrowInHeight) {
    EmbeddedFont embedded;
    ASSERT_TRUE(embedded.ok());
    Gdiplus::Font font(embedded.family(), 16.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    {
        // Wine's GdipAddPathString lays out only the first line of a text.
        Gdiplus::GraphicsPath oneLine, twoLines;
        // The probe compares the outline of one line with that of two. The layout rectangle has
        // size 0, so the only line break comes from the newline in the text.
        Gdiplus::StringFormat probe;
        oneLine.AddString(L"word", 4, embedded.family(), 0, 16.0f, Gdiplus::RectF(0, 0, 0, 0), &probe);
        twoLines.AddString(L"word\nword", 9, embedded.family(), 0, 16.0f, Gdiplus::RectF(0, 0, 0, 0), &probe);
        Gdiplus::RectF one, two;
        oneLine.GetBounds(&one);
        twoLines.GetBounds(&two);
        // Two lines should be clearly more than 1.5 times as high as one. If they are not, the
        // outline has lost its second line and the height checks below could not succeed.
        if (two.Height < 1.5f * one.Height)
            GTEST_SKIP() << "GDI+ adds only the first line of a text to a path (Wine)";
    }
    Gdiplus::StringFormat format;
    // 400 pixels hold the single word on one line, while 80 pixels force the six words onto
    // several lines.
    const Gdiplus::Size shortText = MRender::GetTextBounds(font, format, 400, L"word");
    const Gdiplus::Size longText = MRender::GetTextBounds(font, format, 80, L"word word word word word word");
    EXPECT_GT(shortText.Height, 0);
    // More than twice the height of one line means that the text wrapped at least twice.
    EXPECT_GT(longText.Height, 2 * shortText.Height);
    EXPECT_LE(longText.Width, 80);
}

namespace {

// The em size (pixels) at which the family's line spacing is exactly `wanted` pixels as GDI+ computes it,
// or 0 when no float gives exactly that.
float EmSizeForLineSpacing(const Gdiplus::FontFamily* family, float wanted) {
    // Line spacing and em height are both in the font's design units, so their quotient is the
    // line spacing for an em size of 1.
    const float design = family->GetLineSpacing(Gdiplus::FontStyleRegular);
    const float em = family->GetEmHeight(Gdiplus::FontStyleRegular);
    // Stops before the division below when the family reports no usable metrics.
    if (design <= 0 || em <= 0)
        return 0;
    // Solves height = size * design / em for the size. With an em of 2000 and a spacing of 2500
    // units, for example, a wanted 19 gives 15.2.
    float size = wanted * em / design;
    // Rounding can leave the first guess slightly off, so the loop moves the size by the smallest
    // possible float step and measures again. The limit of 256 ends a search that jumps back and
    // forth across the wanted value.
    for (int step = 0; step < 256; ++step) {
        Gdiplus::Font font(family, size, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        const float height = font.GetHeight(0.0f);
        // The comparison is exact on purpose of the caller: a spacing of 19.0001 counts as
        // fractional and would give other height figures than 19.
        if (height == wanted)
            return size;
        // The second argument only sets the direction: upwards when the line is too low, down
        // towards 0 when it is too high.
        size = std::nextafter(size, height < wanted ? 1e9f : 0.0f);
    }
    return 0;
}

} // namespace

// Heights from the line spacing: a whole spacing adds 1, a fractional one adds 4 (cut to a whole number);
// wrapped, a line taller than the outline gives the line's figure plus 1.
TEST(Render_Text, HeightFiguresForWholeAndFractionalLineSpacing) {
    EmbeddedFont embedded;
    ASSERT_TRUE(embedded.ok());
    struct Case {
        float lineSpacing;
        // For 19.0 a single line gives 19 + 1 = 20, and wrapped 20 + 1 = 21. For 19.5 a single
        // line gives 19.5 + 4 = 23.5, cut to 23.
        int single, wrappedOneLine;
    } cases[] = {{19.0f, 20, 21}, {19.5f, 23, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lineSpacing);
        const float em = EmSizeForLineSpacing(embedded.family(), c.lineSpacing);
        // The search returns 0 when no size fits. The case cannot be tested then, and the skip
        // ends the whole test, not just this row.
        if (em == 0)
            GTEST_SKIP() << "GDI+ gives no em size with a line spacing of exactly " << c.lineSpacing;
        Gdiplus::Font font(embedded.family(), em, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        // Makes sure that the font built here has the very spacing the expected figures were
        // worked out for.
        ASSERT_EQ(font.GetHeight(0.0f), c.lineSpacing);
        EXPECT_EQ(MRender::GetTextBounds(font, L"Height").Height, c.single);
        Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap);
        EXPECT_EQ(MRender::GetTextBounds(font, format, L"Height").Height, c.single);
        // One line whose outline is lower than the line spacing.
        Gdiplus::StringFormat wrapping;
        // These letters have no ascenders or descenders, so the line spacing and not the outline
        // decides the height. The width of 400 keeps them on one line.
        EXPECT_EQ(MRender::GetTextBounds(font, wrapping, 400, L"ace").Height, c.wrappedOneLine);
    }
}

TEST(Render_Text, UnavailableFontMeasuresNothing) {
    Gdiplus::FontFamily missingFamily(L"No Such Family Anywhere");
    Gdiplus::FontFamily unnamedFamily(L"");
    EXPECT_NE(Gdiplus::Ok, missingFamily.GetLastStatus());
    // The font is built on a family that failed to load. GDI+ still creates the C++ object, which
    // then reports itself as unavailable.
    Gdiplus::Font missing(&missingFamily, 14.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::Font unnamed(&unnamedFamily, 14.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    // The loop goes over pointers because a Gdiplus::Font cannot be copied.
    for (Gdiplus::Font* font : {&missing, &unnamed}) {
        ASSERT_FALSE(font->IsAvailable());
        // Both overloads must give 0 x 0 for such a font, so a caller can lay out text without
        // checking the font first.
        const Gdiplus::Size size = MRender::GetTextBounds(*font, L"text");
        EXPECT_EQ(0, size.Width);
        EXPECT_EQ(0, size.Height);
        Gdiplus::StringFormat format;
        const Gdiplus::Size wrapped = MRender::GetTextBounds(*font, format, 100, L"text");
        EXPECT_EQ(0, wrapped.Width);
        EXPECT_EQ(0, wrapped.Height);
    }
}

TEST(Render_Origin, AlignsBoxesAndHalvesTowardZero) {
    struct Case {
        // cw and ch are the container, w and h the box placed in it. Centring takes half the
        // difference: (100 - 40) / 2 = 30. A box larger than the container gives (3 - 8) / 2 = -2,
        // where rounding down would give -3.
        int cw, ch, w, h;
        UINT hAlign, vAlign;
        int x, y;
    } cases[] = {
        {100, 40, 40, 20, DT_CENTER, DT_VCENTER, 30, 10},
        {5, 5, 2, 2, DT_CENTER, DT_VCENTER, 1, 1},
        {3, 3, 8, 8, DT_CENTER, DT_VCENTER, -2, -2},
        {100, 40, 40, 20, DT_RIGHT, DT_BOTTOM, 60, 20},
        {100, 40, 40, 20, DT_LEFT, DT_TOP, 0, 0},
        {100, 40, 40, 20, 5, 12, 0, 0}, // combined flags are not decoded
    };
    for (const Case& c : cases) {
        const CPoint p = MRender::GetOriginPoint(c.cw, c.ch, c.w, c.h, c.hAlign, c.vAlign);
        EXPECT_EQ(c.x, p.x) << c.cw << "x" << c.ch << " " << c.hAlign;
        EXPECT_EQ(c.y, p.y) << c.cw << "x" << c.ch << " " << c.vAlign;
    }
    // The rectangle is 100 x 40 at (10, 20). Centring gives x = 10 + 30 = 40, but y is 20 + 10 + 2
    // = 32: this overload adds 2 pixels to y.
    const CPoint inRect = MRender::GetOriginPoint(CRect(10, 20, 110, 60), 40, 20, DT_CENTER, DT_VCENTER);
    EXPECT_EQ(40, inRect.x);
    EXPECT_EQ(32, inRect.y);
    const CPoint topLeft = MRender::GetOriginPoint(CRect(10, 20, 110, 60), 40, 20, 0, 0);
    EXPECT_EQ(10, topLeft.x);
    // The 2 extra pixels appear without vertical centring too: 20 + 2 = 22. The x value has no
    // such addition.
    EXPECT_EQ(22, topLeft.y);
}

TEST(Render_Text, DrawTextDrawsInkAndRestoresTheDc) {
    Surface s(120, 40);
    s.Fill(255, 255, 255);
    // A negative height asks GDI for a character height of 16 pixels; a positive one would include
    // the internal leading.
    HFONT font = MRender::CreateGDIFont(L"Tahoma", -16, FALSE, FALSE, FALSE);
    ASSERT_NE(nullptr, font);
    HDC dc = s.dc();
    ::SetTextColor(dc, RGB(1, 2, 3));
    // Remembers the font that was selected before the call, to compare the handle afterwards.
    HGDIOBJ before = ::GetCurrentObject(dc, OBJ_FONT);
    CRect rc(0, 0, 120, 40);
    const int height =
        MRender::DrawTextW(dc, rc, L"Hello", RGB(0, 0, 0), font, DT_LEFT | DT_TOP | DT_SINGLELINE);
    EXPECT_GT(height, 0);
    // Text colour and font are put back after drawing, but the background mode is not: it is
    // TRANSPARENT afterwards, whatever it was before.
    EXPECT_EQ(RGB(1, 2, 3), ::GetTextColor(dc));
    EXPECT_EQ(before, ::GetCurrentObject(dc, OBJ_FONT));
    EXPECT_EQ(TRANSPARENT, ::GetBkMode(dc));
    // Counts pixels that differ from white by more than 60, so faint smoothing does not pass for
    // text.
    EXPECT_GT(s.CountDifferent(RECT{0, 0, 120, 40}, 255, 255, 255, 60), 10);

    // Null text: nothing happens at all.
    Surface blank(20, 20);
    blank.Fill(255, 255, 255);
    HDC blankDc = blank.dc();
    ::SetBkMode(blankDc, OPAQUE);
    CRect all(0, 0, 20, 20);
    // With null text the function returns 0 before it touches the DC. The background mode set just
    // above is still OPAQUE, unlike after a normal call.
    EXPECT_EQ(0, MRender::DrawTextW(blankDc, all, nullptr, RGB(0, 0, 0), font, 0));
    EXPECT_EQ(OPAQUE, ::GetBkMode(blankDc));
    // An empty text draws no ink.
    MRender::DrawTextW(blankDc, all, L"", RGB(0, 0, 0), font, 0);
    EXPECT_EQ(0, blank.CountDifferent(RECT{0, 0, 20, 20}, 255, 255, 255));
    ::DeleteObject(font);
}

TEST(Render_Font, LogFontKeepsItsTerminatorAndBoldIs700) {
    // 40 characters do not fit into lfFaceName, which has LF_FACESIZE = 32 places. 31 are kept and
    // the last place holds the terminator.
    const std::wstring longFace(40, L'F');
    struct Case {
        const wchar_t* face;
        BOOL bold, underline, italic;
        size_t faceLength;
    } cases[] = {
        {longFace.c_str(), FALSE, FALSE, FALSE, 31},
        {L"Open Sans Semibold", TRUE, FALSE, TRUE, 18},
        {L"", FALSE, TRUE, FALSE, 0},
        {nullptr, TRUE, TRUE, TRUE, 0},
    };
    // The default GUI font supplies the weight when bold is not asked for, so the expected value
    // is read from the system and not written as a number.
    LOGFONTW stock = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(stock), &stock);
    for (const Case& c : cases) {
        const LOGFONTW lf = MRender::MakeLogFont(c.face, -14, c.bold, c.underline, c.italic);
        // wcsnlen stops at the end of the array, so a missing terminator gives a wrong length and
        // not a read past the structure.
        EXPECT_EQ(c.faceLength, wcsnlen(lf.lfFaceName, LF_FACESIZE));
        EXPECT_EQ(L'\0', lf.lfFaceName[LF_FACESIZE - 1]);
        // Bold sets the weight to 700. Without bold the stock font's weight is kept, which need
        // not be FW_NORMAL.
        EXPECT_EQ(c.bold ? FW_BOLD : stock.lfWeight, lf.lfWeight);
        EXPECT_EQ(c.underline ? 1 : 0, lf.lfUnderline);
        EXPECT_EQ(c.italic ? 1 : 0, lf.lfItalic);
        EXPECT_EQ(DEFAULT_CHARSET, lf.lfCharSet);
        EXPECT_EQ(-14, lf.lfHeight);
    }
    // The same rules are checked on a real font handle, read back through GetObjectW. The positive
    // height 20 must keep its sign.
    HFONT font = MRender::CreateGDIFont(longFace.c_str(), 20, TRUE, FALSE, FALSE);
    ASSERT_NE(nullptr, font);
    LOGFONTW made = {};
    ::GetObjectW(font, sizeof(made), &made);
    EXPECT_EQ(FW_BOLD, made.lfWeight);
    EXPECT_EQ(20, made.lfHeight);
    EXPECT_EQ(31u, wcsnlen(made.lfFaceName, LF_FACESIZE));
    ::DeleteObject(font);
}

// ---- memory bitmaps ----

TEST(Render_Bitmap, Argb32BitmapIsABottomUpDibSection) {
    // The pointer starts with a value that is not null, so the later checks can tell whether the
    // function wrote to it.
    BYTE* bits = reinterpret_cast<BYTE*>(1);
    HBITMAP bitmap = MRender::CreateARGB32Bitmap(nullptr, 7, 5, &bits);
    ASSERT_NE(nullptr, bitmap);
    ASSERT_NE(nullptr, bits);
    DIBSECTION dib = {};
    // GetObjectW fills a whole DIBSECTION only for a DIB section. For a device-dependent bitmap it
    // returns the smaller size of a BITMAP, so the return value alone proves the kind.
    ASSERT_EQ(static_cast<int>(sizeof(dib)), ::GetObjectW(bitmap, sizeof(dib), &dib));
    EXPECT_EQ(7, dib.dsBmih.biWidth);
    // A positive height means that the rows are stored from the bottom up; a top-down bitmap would
    // report -5.
    EXPECT_EQ(5, dib.dsBmih.biHeight);
    EXPECT_EQ(32, dib.dsBmih.biBitCount);
    EXPECT_EQ(bits, dib.dsBm.bmBits);
    bits[0] = 0x12; // the pixels are writable
    ::DeleteObject(bitmap);

    // The pointer for the pixels is optional: a caller that does not need them may pass null.
    HBITMAP noBits = MRender::CreateARGB32Bitmap(nullptr, 2, 2, nullptr);
    EXPECT_NE(nullptr, noBits);
    ::DeleteObject(noBits);

    // After the first part the pointer held an address. It is set to a dummy again, to show that a
    // failed call resets it to null.
    bits = reinterpret_cast<BYTE*>(1);
    EXPECT_EQ(nullptr, MRender::CreateARGB32Bitmap(nullptr, 0, 5, &bits));
    EXPECT_EQ(nullptr, bits);
}

TEST(Render_Bitmap, BlitCopiesAndAppliesTheRasterOperation) {
    Surface src(8, 8), dst(8, 8);
    src.Fill(10, 20, 30);
    dst.Fill(255, 255, 255);
    // Without a raster operation the source is copied. The block covers columns and rows 2 to 5,
    // so (6, 6) is the first pixel beyond it.
    EXPECT_TRUE(MRender::BitBlt(dst.dc(), 2, 2, 4, 4, src.dc(), 0, 0));
    EXPECT_TRUE(ColourNear(dst.Pixel(2, 2), 10, 20, 30, 0));
    EXPECT_TRUE(ColourNear(dst.Pixel(6, 6), 255, 255, 255, 0));
    // DSTINVERT uses the destination alone. White turns into 0, and the copied 10, 20, 30 turn
    // into 255 minus each value: 245, 235, 225.
    EXPECT_TRUE(MRender::BitBlt(dst.dc(), 0, 0, 8, 8, src.dc(), 0, 0, DSTINVERT));
    EXPECT_TRUE(ColourNear(dst.Pixel(7, 7), 0, 0, 0, 0));
    EXPECT_TRUE(ColourNear(dst.Pixel(3, 3), 245, 235, 225, 0));

    // A null DC asks for a memory DC that matches the screen.
    HDC memory = MRender::CreateCompatibleDC(nullptr);
    ASSERT_NE(nullptr, memory);
    HBITMAP compatible = MRender::CreateCompatibleBitmap(src.dc(), 3, 3);
    ASSERT_NE(nullptr, compatible);
    BITMAP bm = {};
    ::GetObjectW(compatible, sizeof(bm), &bm);
    EXPECT_EQ(3, bm.bmWidth);
    ::DeleteObject(compatible);
    ::DeleteDC(memory);
}

// ---- bitmap files ----

namespace {

// Colour depth of the screen, as planes times bits per pixel. The bitmap file tests skip at 8 bits
// or less, where the saved file would carry a palette.
int ScreenBits() {
    HDC display = ::CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    const int bits = ::GetDeviceCaps(display, PLANES) * ::GetDeviceCaps(display, BITSPIXEL);
    ::DeleteDC(display);
    return bits;
}

// A 3 x 2 32-bit bitmap; top row red, green, blue; bottom row white, black, grey.
HBITMAP SmallBitmap() {
    BYTE* bits = nullptr;
    // Three pixels of 4 bytes make a row of 12 bytes, already a multiple of 4, so there is no
    // padding between the rows.
    HBITMAP bitmap = MRender::CreateARGB32Bitmap(nullptr, 3, 2, &bits);
    // The bytes are in the order blue, green, red, alpha: 0, 0, 255, 255 in the other array is
    // opaque red.
    const BYTE bottom[] = {255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 255};
    const BYTE top[] = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255};
    memcpy(bits, bottom, sizeof(bottom)); // rows are stored bottom-up
    // The second stored row begins at byte 12 and is the upper one on screen.
    memcpy(bits + 12, top, sizeof(top));
    return bitmap;
}

} // namespace

TEST(Render_BitmapFile, WritesA24BitFileWithTheDocumentedHeader) {
    if (ScreenBits() <= 8)
        GTEST_SKIP() << "the screen has a palette; the file would not be 24 bits";
    render_test::ScratchFolder folder;
    const std::wstring path = folder.File(L"small.bmp");
    // A longer file in the way is replaced, not patched.
    folder.Write(L"small.bmp", std::vector<BYTE>(500, 0xAB));
    // The bitmap is deleted as soon as it is saved, so the checks below depend on the file alone.
    HBITMAP bitmap = SmallBitmap();
    ASSERT_TRUE(MRender::SaveBitmapToFile(bitmap, path.c_str()));
    ::DeleteObject(bitmap);

    const std::vector<BYTE> file = render_test::ReadFileBytes(path);
    // 14 bytes of file header, 40 of info header and two rows of 12: 54 + 24 = 78. A row of 3
    // pixels has 9 bytes and is padded to a multiple of 4.
    ASSERT_EQ(78u, file.size());
    using render_test::ReadLE;
    EXPECT_EQ('B', file[0]);
    EXPECT_EQ('M', file[1]);
    // The total size at offset 2 is followed by two reserved words, which must be 0, and by the
    // start of the pixels at offset 10, which is 14 + 40 = 54.
    EXPECT_EQ(78u, ReadLE<DWORD>(file, 2));
    EXPECT_EQ(0u, ReadLE<WORD>(file, 6));
    EXPECT_EQ(0u, ReadLE<WORD>(file, 8));
    EXPECT_EQ(54u, ReadLE<DWORD>(file, 10));
    EXPECT_EQ(40u, ReadLE<DWORD>(file, 14));
    EXPECT_EQ(3u, ReadLE<DWORD>(file, 18));
    // The height is positive, which tells a reader that the bottom row comes first. It is followed
    // by one plane and 24 bits per pixel.
    EXPECT_EQ(2u, ReadLE<DWORD>(file, 22));
    EXPECT_EQ(1u, ReadLE<WORD>(file, 26));
    EXPECT_EQ(24u, ReadLE<WORD>(file, 28));
    // The six remaining fields of the info header, from the compression to the colour counts, are
    // all 0.
    for (size_t offset = 30; offset < 54; offset += 4)
        EXPECT_EQ(0u, ReadLE<DWORD>(file, offset)) << "header offset " << offset;
    // Bottom row first, blue-green-red, padded with zeros to 12 bytes.
    const BYTE rows[24] = {255, 255, 255, 0, 0,   0, 128, 128, 128, 0, 0, 0,
                           0,   0,   255, 0, 255, 0, 255, 0,   0,   0, 0, 0};
    // Compares byte by byte, so the padding is checked as well as the colours.
    for (size_t i = 0; i < 24; ++i)
        EXPECT_EQ(rows[i], file[54 + i]) << "pixel byte " << i;

    // The file reads back as the same picture.
    ImagePtr image(MRender::LoadImageFromFile(path.c_str()));
    ASSERT_NE(nullptr, image);
    // Reading the file through the library's own loader checks the row order from the other side:
    // the red pixel is at the top left and the grey one at the bottom right.
    EXPECT_TRUE(ColourNear(ImagePixel(image.get(), 0, 0), 255, 0, 0, 0));
    EXPECT_TRUE(ColourNear(ImagePixel(image.get(), 2, 1), 128, 128, 128, 0));
}

TEST(Render_BitmapFile, SavesABitmapThatIsSelectedIntoADc) {
    if (ScreenBits() <= 8)
        GTEST_SKIP() << "the screen has a palette; the file would not be 24 bits";
    render_test::ScratchFolder folder;
    Surface s(5, 3);
    s.Fill(10, 20, 30);
    const std::wstring path = folder.File(L"selected.bmp");
    // The surface keeps its bitmap selected into its own DC during the call, and saving must work
    // without the caller deselecting it.
    ASSERT_TRUE(MRender::SaveBitmapToFile(s.bitmap(), path.c_str()));
    const std::vector<BYTE> file = render_test::ReadFileBytes(path);
    // Five pixels take 15 bytes and are padded to 16, so three rows add 48 bytes to the 54 of the
    // headers.
    ASSERT_EQ(54u + 16u * 3u, file.size());
    // The colour 10, 20, 30 appears in the file with its channels reversed.
    EXPECT_EQ(30, file[54]); // blue, green, red of the bottom-left pixel
    EXPECT_EQ(20, file[55]);
    EXPECT_EQ(10, file[56]);
}

TEST(Render_BitmapFile, FailuresReturnFalseAndLeaveNoFile) {
    render_test::ScratchFolder folder;
    HBITMAP bitmap = SmallBitmap();

    const std::wstring intoMissingFolder = folder.File(L"no such folder\\out.bmp");
    // The missing folder is not created: the call fails and no file appears at that path.
    EXPECT_FALSE(MRender::SaveBitmapToFile(bitmap, intoMissingFolder.c_str()));
    EXPECT_FALSE(render_test::FileExists(intoMissingFolder));

    // A folder of that name is in the way.
    ::CreateDirectoryW(folder.File(L"taken").c_str(), nullptr);
    EXPECT_FALSE(MRender::SaveBitmapToFile(bitmap, folder.File(L"taken").c_str()));

    // A bitmap that cannot be read: no file is created, and an existing file keeps its content.
    const std::wstring kept = folder.Write(L"kept.bmp", {'k', 'e', 'e', 'p'});
    const std::wstring fresh = folder.File(L"fresh.bmp");
    ::DeleteObject(bitmap);
    // The handle was deleted just before, which is why the two failures that need a valid bitmap
    // come first in this test.
    EXPECT_FALSE(MRender::SaveBitmapToFile(bitmap, fresh.c_str()));
    EXPECT_FALSE(render_test::FileExists(fresh));
    // The pixels must be read before the target is opened for writing. In the other order the
    // existing file would already be emptied when the bitmap turns out to be unreadable.
    EXPECT_FALSE(MRender::SaveBitmapToFile(bitmap, kept.c_str()));
    EXPECT_EQ(4u, render_test::ReadFileBytes(kept).size());
    // A null handle is refused in the same way and leaves no empty file behind.
    EXPECT_FALSE(MRender::SaveBitmapToFile(nullptr, fresh.c_str()));
    EXPECT_FALSE(render_test::FileExists(fresh));
}
