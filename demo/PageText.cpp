// Text, pictures and progress: MText alignments and wrapping, MPicture's show modes, CPhotoFrame, a
// CSliderPicture replayed by a button, a CGifPicture playing, the progress bars and the level meter.
#include <windows.h>

#include <string>

#include "../tools/SolidGif.h"
#include "GalleryControls.h"
#include "GalleryPages.h"
#include "GallerySkins.h"
#include "MButton.h"
#include "MCodes.h"
#include "MPicture.h"
#include "MProgress.h"
#include "Manager.h"

namespace Gallery {

namespace {

// Builds one gallery page of text, picture, animation and progress controls. The static
// registration at the end hands over two functions: WriteTextSkins draws the images and writes
// them to files, and BuildTextPage creates the controls that load those files by name, so a
// renamed file has to change in both places. BuildTextPage gives each builder a corner point, then
// installs the message and show callbacks. Those callbacks look controls up by id and cast them to
// a concrete class, so an id must stay with its control type.
enum : UINT {
    kIdTextLeft = 1,
    kIdPicture = 10,
    kIdPhoto = 20,
    kIdSlider = 21,
    kIdReplay = 22,
    kIdGif = 23,
    kIdBarPlain = 30,
    kIdBarStrip,
    kIdBarImage,
    kIdBarOnce,
    kIdLevel,
    kIdStatus = 90,
};

const Gdiplus::Color kInk(255, 0x2A, 0x33, 0x45);

// Returns true only when every file was written. Each later write stands to the left of "&& ok",
// so one failure does not stop the remaining files from being attempted, yet it still makes the
// result false.
bool WriteTextSkins() {
    // A 40 x 40 picture: four quadrants and a frame, to tell the show modes apart.
    bool ok =
        WriteStrip(L"page_picture.png", 40, 40, 1, [](Gdiplus::Graphics& g, int, const Gdiplus::RectF& rc) {
            const Gdiplus::Color quads[4] = {
                Gdiplus::Color(255, 0x2D, 0x6C, 0xDF), Gdiplus::Color(255, 0xF0, 0x7A, 0x22),
                Gdiplus::Color(255, 0x23, 0x9B, 0x6A), Gdiplus::Color(255, 0xC2, 0x3B, 0x8A)};
            // The remainder picks the column and the quotient the row: q = 2 gives column 0, row
            // 1, so the third colour fills the lower left quadrant at (0, 20).
            for (int q = 0; q < 4; ++q) {
                Gdiplus::SolidBrush brush(quads[q]);
                g.FillRectangle(&brush, rc.X + (q % 2) * 20, rc.Y + (q / 2) * 20, 20.0f, 20.0f);
            }
            // A pen is centred on its path, so the 2-wide outline is inset by 1: in a 40-wide cell
            // the path runs from 1 to 39 and the stroke covers 0 to 40, staying inside rc.
            Gdiplus::Pen pen(Gdiplus::Color(255, 0x22, 0x2A, 0x3A), 2.0f);
            g.DrawRectangle(&pen, rc.X + 1, rc.Y + 1, rc.Width - 2, rc.Height - 2);
        });
    // The frame index i reads edges without a bounds check, so the count of 3 passed here must
    // match the array, and the 3 in the photo's SetImage must match the strip. The 4-wide pen is
    // inset by 2 to keep its stroke within the cell.
    ok = WriteStrip(L"page_photo_frame.png", 40, 40, 3,
                    [](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& rc) {
                        const Gdiplus::Color edges[3] = {Gdiplus::Color(90, 255, 255, 255),
                                                         Gdiplus::Color(255, 0x2D, 0x6C, 0xDF),
                                                         Gdiplus::Color(255, 0x1F, 0x4F, 0xA8)};
                        Gdiplus::Pen pen(edges[i], 4.0f);
                        g.DrawRectangle(&pen, rc.X + 2, rc.Y + 2, rc.Width - 4, rc.Height - 4);
                    }) &&
         ok;
    ok = WriteStrip(L"page_bar_strip.png", 24, 14, 2,
                    [](Gdiplus::Graphics& g, int i, const Gdiplus::RectF& rc) {
                        FillRoundRect(g,
                                      i ? Gdiplus::Color(255, 0x23, 0x9B, 0x6A)
                                        : Gdiplus::Color(255, 0xD5, 0xDA, 0xE4),
                                      rc.X, rc.Y, rc.Width, rc.Height, 6.0f);
                    }) &&
         ok;
    ok = WriteStrip(L"page_bar_back.png", 40, 18, 1,
                    [](Gdiplus::Graphics& g, int, const Gdiplus::RectF& rc) {
                        FillRoundRect(g, Gdiplus::Color(255, 0x22, 0x2A, 0x3A), rc.X, rc.Y, rc.Width,
                                      rc.Height, 9.0f);
                    }) &&
         ok;
    ok = WriteStrip(L"page_bar_fore.png", 40, 18, 1,
                    [](Gdiplus::Graphics& g, int, const Gdiplus::RectF& rc) {
                        FillRoundRect(g, Gdiplus::Color(255, 0xFF, 0x50, 0x19), rc.X, rc.Y, rc.Width,
                                      rc.Height, 9.0f);
                    }) &&
         ok;
    ok = WriteButtonStrip(L"page_replay.png", 120, 30, Gdiplus::Color(255, 0x2D, 0x6C, 0xDF),
                          Gdiplus::Color(255, 0x4A, 0x86, 0xF0), Gdiplus::Color(255, 0x1F, 0x4F, 0xA8)) &&
         ok;
    // The animation: six solid frames around the colour wheel.
    const std::vector<char> gif =
        SolidGif::Encode(48, 48, {0xE04B4B, 0xF07A22, 0xE8C020, 0x239B6A, 0x2D6CDF, 0x6A4CD6}, 10);
    // The name is appended directly, so the folder string has to end with a path separator;
    // otherwise the file would land beside the folder under a joined name.
    const std::wstring path = std::wstring(DUI::GetSkinFolder().GetString()) + L"page_anim.gif";
    // CREATE_ALWAYS replaces the file of an earlier run. The share mode of 0 keeps others from
    // opening it until the handle is closed.
    HANDLE file =
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    // The tests run left to right, so WriteFile is never called with an invalid handle, and a
    // write that stored fewer bytes than asked counts as a failure.
    const bool wroteGif = file != INVALID_HANDLE_VALUE &&
                          ::WriteFile(file, gif.data(), static_cast<DWORD>(gif.size()), &written, nullptr) &&
                          written == gif.size();
    // Closed whether or not the write succeeded, since an open handle would keep the GIF locked
    // against the control that loads it.
    if (file != INVALID_HANDLE_VALUE)
        ::CloseHandle(file);
    return ok && wroteGif;
}

// Adds the control to the page's panel and returns the same pointer with its concrete type, so a
// builder can create, add and then configure a control without a cast.
template <class T> T* Put(Page& page, T* control) {
    page.panel->AddControl(control);
    return control;
}

void BuildTexts(Page& page, int x0, int y0) {
    page.Caption(CRect(x0, y0, x0 + 440, y0 + 22), L"MTEXT");
    const UINT aligns[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    const wchar_t* names[] = {L"Left aligned", L"Centred", L"Right aligned"};
    // The index drives id, row, label and alignment together. Rows are 20 high at a pitch of 22: i
    // = 2 gives id 3 and a rectangle from y0 + 70 to y0 + 90.
    for (int i = 0; i < 3; ++i) {
        auto* text =
            Put(page, new DUI::MText(page.panel, kIdTextLeft + i,
                                     CRect(x0, y0 + 26 + i * 22, x0 + 300, y0 + 46 + i * 22), names[i]));
        text->SetTextColor(kInk);
        text->SetAlignment(aligns[i]);
    }
    auto* wrapped =
        Put(page, new DUI::MText(page.panel, kIdTextLeft + 3, CRect(x0 + 310, y0 + 22, x0 + 450, y0 + 104),
                                 L"A multi-line MText wraps its words inside its rectangle."));
    wrapped->SetTextColor(kInk);
    wrapped->EnableMultiLine(TRUE);
    wrapped->SetAlignment(DT_LEFT, DT_TOP);
}

void BuildPictures(Page& page, int x0, int y0) {
    page.Caption(CRect(x0, y0, x0 + 440, y0 + 22), L"PICTURES: MPICTURE SHOW MODES, CPHOTOFRAME");
    const wchar_t* names[] = {L"0 natural", L"1 tiled", L"2 stretched", L"3 nine-grid"};
    // Each picture is 80 wide with a gap of 8. Mode 3 therefore starts at x0 + 264 and ends at x0
    // + 344, just short of the photo at x0 + 356; a fifth mode would overlap it.
    for (int mode = 0; mode < 4; ++mode) {
        const int x = x0 + mode * 88;
        auto* picture =
            Put(page, new DUI::MPicture(page.panel, kIdPicture + mode, CRect(x, y0 + 26, x + 80, y0 + 96)));
        picture->SetImage(L"page_picture.png", 1);
        picture->SetAlignment(DT_CENTER, DT_VCENTER);
        // The loop counter is cast straight to enumShowMode, so the order of the labels above has
        // to follow the enum's values.
        picture->SetShowMode(static_cast<enumShowMode>(mode), 8);
        page.Note(CRect(x, y0 + 98, x + 86, y0 + 116), names[mode]);
    }
    auto* photo =
        Put(page, new DUI::CPhotoFrame(page.panel, kIdPhoto, CRect(x0 + 356, y0 + 26, x0 + 436, y0 + 96)));
    // The picture itself goes in through SetPhotoFrame, while SetImage takes the three-frame
    // border strip.
    photo->SetPhotoFrame(L"page_picture.png", 1);
    photo->SetShowMode(SHOW_MODE_STRETCH, 0);
    photo->SetImage(L"page_photo_frame.png", 3);
    page.Note(CRect(x0 + 356, y0 + 98, x0 + 440, y0 + 116), L"CPhotoFrame");
}

void BuildAnimations(Page& page, int x0, int y0) {
    page.Caption(CRect(x0, y0, x0 + 440, y0 + 22), L"ANIMATIONS: CSLIDERPICTURE, CGIFPICTURE");
    auto* slider =
        Put(page, new DUI::CSliderPicture(page.panel, kIdSlider, CRect(x0, y0 + 26, x0 + 240, y0 + 96)));
    slider->SetImage(L"page_picture.png", 1);
    slider->SetShowMode(SHOW_MODE_TILE, 0);
    // The timer is added once, here. The replay button only calls SetRun again and relies on this
    // timer still being attached.
    slider->AddMTimer();
    slider->SetRun(TRUE, DUI::SLIDER_MODE_LEFT_TO_RIGHT);
    auto* replay = Put(
        page, new DUI::MButton(page.panel, kIdReplay, CRect(x0, y0 + 100, x0 + 120, y0 + 130), L"Slide in"));
    replay->SetImage(L"page_replay.png", 4);
    auto* gif =
        Put(page, new DUI::CGifPicture(page.panel, kIdGif, CRect(x0 + 300, y0 + 26, x0 + 370, y0 + 96)));
    gif->SetImage(L"page_anim.gif", 1);
    gif->AddMTimer();
    gif->SetRunState(TRUE, 0);
    // The count in this note is the number of colours given to SolidGif::Encode; change them
    // together.
    page.Note(CRect(x0 + 300, y0 + 100, x0 + 440, y0 + 120), L"CGifPicture, 6 frames");
}

void BuildBars(Page& page, int x0, int y0) {
    page.Caption(CRect(x0, y0, x0 + 440, y0 + 22), L"PROGRESS BARS AND LEVEL METER");
    auto* plain =
        Put(page, new DUI::MProgress(page.panel, kIdBarPlain, CRect(x0, y0 + 26, x0 + 300, y0 + 50)));
    plain->SetRunTimer(TRUE);
    plain->AddMTimer();
    plain->SetRun(TRUE, 0);
    page.Note(CRect(x0 + 310, y0 + 30, x0 + 440, y0 + 50), L"MProgress, running");
    auto* strip =
        Put(page, new DUI::MProgress(page.panel, kIdBarStrip, CRect(x0, y0 + 60, x0 + 300, y0 + 80)));
    strip->SetImage(L"page_bar_strip.png", 2);
    strip->SetProgress(65);
    page.Note(CRect(x0 + 310, y0 + 60, x0 + 440, y0 + 80), L"strip bar, 65");
    auto* image =
        Put(page, new DUI::MProgress(page.panel, kIdBarImage, CRect(x0, y0 + 90, x0 + 300, y0 + 110)));
    image->SetBackGroundImage(CString(L"page_bar_back.png"));
    image->SetForeGroundImage(CString(L"page_bar_fore.png"));
    image->SetFont(L"Open Sans Semibold", 12, Gdiplus::FontStyleRegular);
    image->SetTextColor(Gdiplus::Color(255, 255, 255, 255));
    image->EnableShowText(TRUE);
    image->SetProgress(42);
    page.Note(CRect(x0 + 310, y0 + 90, x0 + 440, y0 + 110), L"image bar, text");
    auto* once =
        Put(page, new DUI::MProgress2(page.panel, kIdBarOnce, CRect(x0, y0 + 120, x0 + 300, y0 + 144)));
    // Only the timer is attached here. The run itself is started by the page's onShow callback, so
    // the single pass is not used up while the page is still being built.
    once->AddMTimer();
    page.Note(CRect(x0 + 310, y0 + 124, x0 + 440, y0 + 144), L"MProgress2, once");
    auto* level =
        Put(page, new DUI::MLevelCtrl(page.panel, kIdLevel, CRect(x0, y0 + 154, x0 + 300, y0 + 190)));
    level->SetTextColor(kInk);
    level->SetTitle(L"Level ");
    level->SetLevelValue(9);
    page.Note(CRect(x0 + 310, y0 + 160, x0 + 440, y0 + 180), L"MLevelCtrl");
}

// Lays out two columns. The left blocks start at y0, y0 + 110 and y0 + 250; the bars start at x0 +
// 470, clear of the wrapped text that ends at x0 + 450. The status line at y0 + 210 sits below the
// level meter, which ends at y0 + 190.
void BuildTextPage(Page& page) {
    const int x0 = page.area.left + 8;
    const int y0 = page.area.top + 4;
    BuildTexts(page, x0, y0);
    BuildPictures(page, x0, y0 + 110);
    BuildAnimations(page, x0, y0 + 250);
    BuildBars(page, x0 + 470, y0);
    auto* status = new Label(page.panel, kIdStatus, CRect(x0 + 470, y0 + 210, x0 + 910, y0 + 232),
                             L"Click the level meter or replay the slide", L"Open Sans", 13, kInk);
    page.panel->AddControl(status);
    DUI::MPanel* panel = page.panel;
    // The callback copies the two pointers instead of capturing page, so it depends on the label
    // and the panel outliving it.
    page.onMessage = [status, panel](UINT id, UINT code, UINT wParam, LONG) {
        if (code != DUI::MNC_CLICKED)
            return;
        CString text;
        if (id == kIdReplay) {
            auto* slider = static_cast<DUI::CSliderPicture*>(panel->GetControl(kIdSlider));
            slider->SetVisible(TRUE);
            slider->SetRun(TRUE, DUI::SLIDER_MODE_LEFT_TO_RIGHT);
            text = L"CSliderPicture slides in again";
        } else if (id == kIdLevel) {
            // For a click on the level meter, wParam is shown as the level.
            text.Format(L"MLevelCtrl: level %u", wParam);
        } else if (id == kIdPhoto) {
            text = L"CPhotoFrame clicked";
        } else {
            // Clicks from other controls leave the previous status text in place.
            return;
        }
        status->SetText(text);
    };
    page.onShow = [panel] {
        if (auto* once = static_cast<DUI::MProgress2*>(panel->GetControl(kIdBarOnce)))
            once->SetRun(TRUE, 0);
    };
}

} // namespace

// Constructing this static object is what registers the page. Both functions have internal
// linkage, so other sources reach them through the pointers passed here.
static PageRegistration page(L"Text & progress", 25, &BuildTextPage, &WriteTextSkins);

} // namespace Gallery
