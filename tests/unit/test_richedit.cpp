// The rich edit control with real window messages: typing, notifications, the hint, colours, password
// mode, scrolling, the text operations, rich-text files and the one-line forms.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "HandleCounter.h"
#include "test_richedit_support.h"

using namespace RichTest;
using PaintTest::FrameDib;

namespace {

// A white four-frame skin: the hint and the text are the only ink on it.
std::wstring WhiteSkin() {
    // The tests pass this file name to SetImage() together with a frame count of 4, so the name
    // and the number of colours must stay in step with those calls.
    return VexilTest::WriteSkinStrip(L"rich_white.png", 20, 20,
                                     {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
}

// Only builds a path and creates nothing, which the test of a missing file relies on. The process
// id keeps parallel runs from sharing a file.
std::wstring TempFile(const wchar_t* name) {
    wchar_t dir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + name + std::to_wstring(::GetCurrentProcessId()) + L".rtf";
}

bool FileExists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Gives an empty string when the clipboard cannot be opened or holds no text. The text is copied
// while the block is locked; the block belongs to the clipboard and is not freed here.
CString ClipboardText() {
    CString text;
    if (!::OpenClipboard(nullptr))
        return text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* p = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = p;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

void SetClipboardText(const wchar_t* text) {
    if (!::OpenClipboard(nullptr))
        return;
    ::EmptyClipboard();
    // The terminator is counted too: "before" takes (6 + 1) * 2 = 14 bytes.
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    // The clipboard needs a moveable block, and once SetClipboardData succeeds the system owns it,
    // so there is no GlobalFree here.
    HGLOBAL data = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(::GlobalLock(data), text, bytes);
    ::GlobalUnlock(data);
    ::SetClipboardData(CF_UNICODETEXT, data);
    ::CloseClipboard();
}

// The skin file is written before each test, and a test body does not run if that fails.
class RichEditTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(WhiteSkin().empty()); }

    // A control without text services is recorded as a failure but still returned, so the test
    // runs on. Tests that cannot go on without the services assert TextHost() themselves.
    Edit* MakeEdit(Host& host, CRect rc, const wchar_t* hint = nullptr, int enabled = TRUE) {
        Edit* edit = host.Add(new Edit(&host.face, 7, rc, hint, TRUE, enabled));
        if (!edit->TextHost())
            ADD_FAILURE() << "the text services could not be created";
        return edit;
    }
};

TEST_F(RichEditTest, ClickAndTypeFillsTheTitleAndNotifies) {
    Host host(300, 200);
    Edit* edit = MakeEdit(host, CRect(10, 10, 210, 110));
    // The click comes first because typed characters go to the window and reach the edit only once
    // it has the focus. It accounts for the one press and one click expected below; the typing
    // must add neither.
    Click(host.hwnd(), 50, 50);
    Type(host.hwnd(), L"abc");
    EXPECT_STREQ(edit->GetTitle(), L"abc");
    EXPECT_EQ(host.face.Count(DUI::MNC_PRESSED), 1);
    EXPECT_EQ(host.face.Count(DUI::MNC_CLICKED), 1);
    EXPECT_TRUE(edit->IsFocused());
}

// Each case has its own window, so focus or state from one cannot help the next. The read-only and
// disabled cases do click first, which shows that the typing is refused for their own reason and
// not for want of focus.
TEST_F(RichEditTest, TypingDoesNothingUnfocusedReadOnlyOrBuiltDisabled) {
    {
        Host host(300, 200);
        Edit* edit = MakeEdit(host, CRect(10, 10, 210, 110));
        Type(host.hwnd(), L"abc");
        EXPECT_STREQ(edit->GetTitle(), L"") << "unfocused";
    }
    {
        Host host(300, 200);
        Edit* edit = MakeEdit(host, CRect(10, 10, 210, 110));
        edit->SetReadOnly(TRUE);
        Click(host.hwnd(), 50, 50);
        Type(host.hwnd(), L"abc");
        EXPECT_STREQ(edit->GetTitle(), L"") << "read-only";
    }
    {
        Host host(300, 200);
        Edit* edit = MakeEdit(host, CRect(10, 10, 210, 110), nullptr, FALSE);
        EXPECT_FALSE(edit->IsEnabled());
        Click(host.hwnd(), 50, 50);
        Type(host.hwnd(), L"abc");
        EXPECT_STREQ(edit->GetTitle(), L"") << "built disabled";
        EXPECT_EQ(edit->m_state, 3);
    }
}

// The flag is set while the edit has no services yet, so it has to be remembered and reported once
// they are created on joining the window.
TEST_F(RichEditTest, ReadOnlySetBeforeJoiningTheWindowHolds) {
    Host host(300, 200);
    Edit* edit = new Edit(&host.face, 7, CRect(10, 10, 210, 110));
    edit->SetReadOnly(TRUE);
    host.Add(edit);
    ASSERT_NE(edit->TextHost(), nullptr);
    EXPECT_TRUE(edit->PropertyBits() & TXTBIT_READONLY);
}

TEST_F(RichEditTest, GreyHintWhileEmptyOnly) {
    Host host(300, 200);
    Edit* edit = MakeEdit(host, CRect(10, 10, 210, 60), L"Type here");
    ASSERT_TRUE(edit->SetImage(L"rich_white.png", 4));
    // Red text against a grey hint lets the two be told apart by colour alone.
    edit->SetTextColor(Gdiplus::Color(255, 255, 0, 0));
    FrameDib dib(300, 200);
    // The edit's rectangle drawn in by 5 px on each side, which keeps its edges out of the counts.
    const RECT area = {15, 15, 205, 55};
    // Draws afresh on each call, so every count shows the state at that moment. The limits are
    // loose because the exact ink depends on the font and its smoothing.
    auto hintInk = [&] {
        Render(host, dib);
        return dib.Count(area, IsMidGrey);
    };
    EXPECT_GT(hintInk(), 20);
    Click(host.hwnd(), 50, 30);
    EXPECT_GT(hintInk(), 20) << "the hint stays while focused and empty";
    Type(host.hwnd(), L"x");
    EXPECT_LT(hintInk(), 5);
    EXPECT_GT(dib.Count(area, IsReddish), 3) << "the typed text";
    ::SendMessageW(host.hwnd(), WM_KEYDOWN, VK_BACK, 1);
    ::SendMessageW(host.hwnd(), WM_CHAR, VK_BACK, 1);
    // Backspace was sent as both a key press and a character, because SendMessageW goes past
    // TranslateMessage, which would normally make the second from the first.
    EXPECT_STREQ(edit->GetTitle(), L"");
    EXPECT_GT(hintInk(), 20) << "back once cleared";
}

TEST_F(RichEditTest, TextColourReachesTheServices) {
    Host host(300, 200);
    Edit* edit = MakeEdit(host, CRect(10, 10, 210, 60));
    edit->SetTextColor(Gdiplus::Color(255, 255, 0, 0));
    // COLORREF keeps red in the low byte, so ARGB (255, 255, 0, 0) becomes 0x0000FF.
    EXPECT_EQ(edit->GetTextColor(), 0x0000FFu);
    edit->SetTitle(L"HHHH");
    FrameDib dib(300, 200);
    Render(host, dib);
    EXPECT_GT(dib.Count(RECT{15, 15, 205, 55}, IsReddish), 10);
}

// Compares three edits with the same text: one in clear, one made a password field before its
// services exist and one after. Both orders must give the same property bit, while GetTitle()
// still returns the real text.
TEST_F(RichEditTest, PasswordHidesTheTextButKeepsTheTitle) {
    Host host(300, 200);
    Edit* clear = MakeEdit(host, CRect(10, 10, 210, 50));
    Edit* hidden = new Edit(&host.face, 8, CRect(10, 60, 210, 100));
    hidden->SetPassword(TRUE); // before the services exist
    host.Add(hidden);
    Edit* later = MakeEdit(host, CRect(10, 110, 210, 150));
    later->SetPassword(TRUE); // after
    for (Edit* e : {clear, hidden, later}) {
        e->SetImage(L"rich_white.png", 4);
        e->SetTitle(L"secret");
    }
    EXPECT_TRUE(hidden->PropertyBits() & TXTBIT_USEPASSWORD);
    EXPECT_TRUE(later->PropertyBits() & TXTBIT_USEPASSWORD);
    EXPECT_STREQ(hidden->GetTitle(), L"secret");

    FrameDib dib(300, 200);
    Render(host, dib);
    const int clearInk = dib.Count(RECT{10, 10, 210, 50}, IsDark);
    const int hiddenInk = dib.Count(RECT{10, 60, 210, 100}, IsDark);
    const int laterInk = dib.Count(RECT{10, 110, 210, 150}, IsDark);
    EXPECT_GT(clearInk, 20);
    // Only a difference is asked for, since the password characters may well have more ink than
    // the letters they replace.
    EXPECT_NE(hiddenInk, clearInk);
    EXPECT_NE(laterInk, clearInk);

    // Replaces what the clipboard held before, so that "secret" found there afterwards would point
    // to Copy() or Cut().
    SetClipboardText(L"before");
    hidden->SetSelAll();
    hidden->Copy();
    hidden->Cut();
    EXPECT_EQ(ClipboardText().Find(L"secret"), -1);
}

TEST_F(RichEditTest, ManyLinesShowTheBarNarrowTheTextAndTheWheelScrolls) {
    Host host(300, 200);
    Edit* edit = MakeEdit(host, CRect(10, 10, 210, 70));
    const CRect before = edit->ClientRect();
    std::wstring text;
    // Each "\r" ends a paragraph, and fifty of them are far more than an edit 60 px high can show.
    for (int i = 0; i < 50; ++i)
        text += L"line " + std::to_wstring(i) + L"\r";
    edit->SetTitle(text.c_str());
    VexilTest::PumpMessages(20);
    ASSERT_TRUE(edit->VBar()->IsVisible());
    // The text must give up exactly 15 px on its right side for the bar, and nothing else may
    // shift that edge.
    EXPECT_EQ(edit->ClientRect().right, before.right - (5 + 10));

    edit->HomeUp();
    // The answer to a message arrives through the pointer, while the return value of TxSendMessage
    // is an HRESULT. The first visible line is kept in top, so the wheel is judged by how far it
    // moved.
    LRESULT first = -1;
    edit->TxSendMessage(EM_GETFIRSTVISIBLELINE, 0, 0, &first);
    const LRESULT top = first;
    // WM_MOUSEWHEEL carries screen coordinates and WM_MOUSEMOVE client ones, hence the conversion.
    // The move puts the pointer over the edit first; one notch of negative delta must then scroll
    // down by one line.
    POINT pt = {50, 40};
    ::ClientToScreen(host.hwnd(), &pt);
    ::SendMessageW(host.hwnd(), WM_MOUSEMOVE, 0, At(50, 40));
    ::SendMessageW(host.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(pt.x, pt.y));
    edit->TxSendMessage(EM_GETFIRSTVISIBLELINE, 0, 0, &first);
    EXPECT_EQ(first, top + 1);
}

TEST_F(RichEditTest, TextOperations) {
    Host host(300, 200);
    Edit* edit = MakeEdit(host, CRect(10, 10, 210, 110));
    edit->SetTitle(L"hello world");
    // The end is exclusive and -1 means up to the end of the text, so (6, -1) covers positions 6
    // to 10. A reversed range or a negative start gives an empty string.
    EXPECT_STREQ(edit->GetTextRange(0, 5), L"hello");
    EXPECT_STREQ(edit->GetTextRange(6, -1), L"world");
    EXPECT_STREQ(edit->GetTextRange(5, 2), L"");
    EXPECT_STREQ(edit->GetTextRange(-3, 2), L"");
    EXPECT_STREQ(edit->GetLine(0, 0), L"");
    EXPECT_STREQ(edit->GetLine(0, 5), L"hello");
    EXPECT_EQ(edit->GetTextLength(), 11);
    // With "hello" still selected, AppendText() must add at the end and leave the selected text in
    // place.
    edit->SetSel(0, 5);
    EXPECT_STREQ(edit->GetSelText(), L"hello");
    edit->AppendText(L"!");
    EXPECT_STREQ(edit->GetTitle(), L"hello world!");

    EXPECT_FALSE(edit->SetZoom(65, 1));
    EXPECT_FALSE(edit->SetZoom(-1, 1));
    EXPECT_TRUE(edit->SetZoom(2, 1));
    int num = 0, den = 0;
    EXPECT_TRUE(edit->GetZoom(num, den));
    EXPECT_EQ(num, 2);
    EXPECT_EQ(den, 1);

    edit->Clear();
    EXPECT_STREQ(edit->GetTitle(), L"");
}

// SetZoom() has to refuse a bad ratio before it asks the services. The derived class sees this by
// counting EM_SETZOOM in TxSendMessage, which is virtual, and passes every message on. The counter
// is mutable because that method is const.
TEST_F(RichEditTest, ZoomOutOfRangeSendsNothing) {
    Host host(300, 200);
    struct Counting : Edit {
        using Edit::Edit;
        HRESULT TxSendMessage(UINT msg, WPARAM w, LPARAM l, LRESULT* r) const override {
            zooms += msg == EM_SETZOOM;
            return Edit::TxSendMessage(msg, w, l, r);
        }
        mutable int zooms = 0;
    };
    Counting* edit = host.Add(new Counting(&host.face, 7, CRect(10, 10, 210, 110)));
    edit->SetZoom(65, 1);
    edit->SetZoom(-1, 1);
    edit->SetZoom(1, 65);
    EXPECT_EQ(edit->zooms, 0);
}

// This edit never joins a window, so it has no services. Each call must return its empty answer,
// and the title must be kept by the control itself.
TEST_F(RichEditTest, WithoutServicesEverythingAnswersEmpty) {
    Edit edit(nullptr, 7, CRect(0, 0, 100, 30));
    // A marker value: it must still be there afterwards, as a message that was not delivered may
    // not touch the result. S_FALSE is compared exactly because SUCCEEDED() would accept it.
    LRESULT result = 0xDEAD;
    EXPECT_EQ(edit.TxSendMessage(WM_GETTEXTLENGTH, 0, 0, &result), S_FALSE);
    EXPECT_EQ(result, 0xDEAD);
    edit.SetTitle(L"kept");
    EXPECT_STREQ(edit.GetTitle(), L"kept");
    EXPECT_EQ(edit.GetLineCount(), 0);
    EXPECT_FALSE(edit.GetModify());
    EXPECT_FALSE(edit.CanUndo());
    EXPECT_FALSE(edit.Undo());
    EXPECT_STREQ(edit.GetTextRange(0, 5), L"");
    EXPECT_STREQ(edit.GetSelText(), L"");
    EXPECT_STREQ(edit.GetLine(0, 10), L"");
    EXPECT_EQ(edit.GetTxDropTarget(), nullptr);
    CHARFORMAT2W cf = {};
    EXPECT_FALSE(edit.SetSelectionCharFormat(cf));
    EXPECT_FALSE(edit.SetDefaultCharFormat(cf));
    PARAFORMAT2 pf = {};
    EXPECT_FALSE(edit.SetParaFormat(pf));
    EXPECT_EQ(edit.LoadRtf(L"x.rtf"), 0u);
    EXPECT_EQ(edit.SaveRtf(L"x.rtf"), 0u);
    EXPECT_EQ(edit.CharFromPos(CPoint(1, 1)), 0);
}

TEST_F(RichEditTest, RtfRoundTripKeepsABoldRun) {
    Host host(300, 200);
    Edit* source = MakeEdit(host, CRect(10, 10, 210, 60));
    source->SetTitle(L"plain bold");
    // Positions 6 to 9 hold the word "bold".
    source->SetSel(6, 10);
    CHARFORMAT2W bold = {};
    // Only the fields named in the mask are applied, so the rest of the format stays as it was.
    bold.dwMask = CFM_BOLD;
    bold.dwEffects = CFE_BOLD;
    ASSERT_TRUE(source->SetSelectionCharFormat(bold));
    const std::wstring path = TempFile(L"vexil_rich");
    EXPECT_GT(source->SaveRtf(path.c_str()), 0u);

    Edit* target = MakeEdit(host, CRect(10, 70, 210, 120));
    EXPECT_GT(target->LoadRtf(path.c_str()), 0u);
    EXPECT_STREQ(target->GetTitle(), L"plain bold");
    // One character is selected inside each run, "o" here and "l" below, so the format read back
    // belongs to a single run and is never a mixture.
    target->SetSel(7, 8);
    CHARFORMAT2W cf = {};
    target->GetSelectionCharFormat(cf);
    EXPECT_TRUE(cf.dwEffects & CFE_BOLD);
    target->SetSel(1, 2);
    target->GetSelectionCharFormat(cf);
    EXPECT_FALSE(cf.dwEffects & CFE_BOLD);
    ::DeleteFileW(path.c_str());
}

TEST_F(RichEditTest, RtfFilesThatCannotBeReadOrWritten) {
    Host host(300, 200);
    Edit* edit = MakeEdit(host, CRect(10, 10, 210, 60));
    edit->SetTitle(L"kept");
    EXPECT_EQ(edit->LoadRtf(nullptr), 0u);
    EXPECT_EQ(edit->LoadRtf(L""), 0u);
    EXPECT_EQ(edit->LoadRtf(TempFile(L"vexil_missing").c_str()), 0u);
    wchar_t dir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, dir);
    // The path names a folder, which cannot be opened as a file.
    EXPECT_EQ(edit->LoadRtf(dir), 0u);

    // Garbage and truncated files: whatever the services make of them, nothing breaks.
    const std::wstring garbage = TempFile(L"vexil_garbage");
    {
        // The inner block closes the stream, so the bytes are on disk and the file is free before
        // LoadRtf() opens it. The truncated file below does the same.
        std::ofstream out(garbage.c_str(), std::ios::binary);
        out << "\x01\x02\xFF not rtf at all";
    }
    edit->LoadRtf(garbage.c_str());
    const std::wstring truncated = TempFile(L"vexil_truncated");
    {
        std::ofstream out(truncated.c_str(), std::ios::binary);
        // Both groups are opened and neither is closed.
        out << "{\\rtf1\\ansi {\\b bold";
    }
    edit->LoadRtf(truncated.c_str());
    ::DeleteFileW(garbage.c_str());
    ::DeleteFileW(truncated.c_str());

    // The parent folder does not exist, so the save must return 0 and leave no file behind.
    const std::wstring nowhere = std::wstring(dir) + L"vexil_no_such_folder\\out.rtf";
    EXPECT_EQ(edit->SaveRtf(nowhere.c_str()), 0u);
    EXPECT_FALSE(FileExists(nowhere));
    EXPECT_EQ(edit->SaveRtf(nullptr), 0u);
}

// Each call sets a whole new mask. TRUE drops ENM_CHANGE, and FALSE leaves ENM_CHANGE alone, so
// switching on and off again does not bring back the mask the edit started with.
TEST_F(RichEditTest, DropAcceptFileReplacesTheEventMask) {
    Host host(300, 200);
    Edit* edit = MakeEdit(host, CRect(10, 10, 210, 60));
    EXPECT_EQ(edit->GetEventMask(), static_cast<DWORD>(ENM_CHANGE | ENM_DROPFILES | ENM_LINK));
    edit->SetDropAcceptFile(TRUE);
    EXPECT_EQ(edit->GetEventMask(), static_cast<DWORD>(ENM_DROPFILES | ENM_LINK));
    edit->SetDropAcceptFile(FALSE);
    EXPECT_EQ(edit->GetEventMask(), static_cast<DWORD>(ENM_CHANGE));
}

TEST_F(RichEditTest, DisablingGreysTheTextAndShowsTheDisabledFrame) {
    Host host(300, 200);
    Edit* edit = MakeEdit(host, CRect(10, 10, 210, 60));
    edit->SetEnabled(FALSE);
    EXPECT_EQ(edit->m_state, 3);
    const CHARFORMATW* cf = nullptr;
    edit->TextHost()->TxGetCharFormat(&cf);
    // Despite its name, GetDefaultEnabledColor() gives the colour expected for disabled text. The
    // format is fetched again after enabling, when the edit's own colour must be back.
    EXPECT_EQ(cf->crTextColor, host.pm().GetDefaultEnabledColor());
    edit->SetEnabled(TRUE);
    EXPECT_EQ(edit->m_state, 0);
    edit->TextHost()->TxGetCharFormat(&cf);
    EXPECT_EQ(cf->crTextColor, edit->GetTextColor());
}

// ---- the one-line forms ----

TEST_F(RichEditTest, EditExIsOneCentredLine) {
    Host host(300, 200);
    auto* edit = host.Add(new Exposed<DUI::MEditEx>(&host.face, 7, CRect(10, 10, 210, 40)));
    ASSERT_NE(edit->TextHost(), nullptr);
    // The edit is 30 px high, and 7 px above and below leave the 16 px for the single line.
    EXPECT_EQ(edit->m_rcTextPadding.top, 7);
    EXPECT_EQ(edit->m_rcTextPadding.bottom, 7);
    EXPECT_EQ(edit->ClientRect().Height(), 16);
    EXPECT_FALSE(edit->PropertyBits() & TXTBIT_WORDWRAP);
    Click(host.hwnd(), 50, 25);
    // The return in the middle must not start a second line.
    Type(host.hwnd(), L"ab\rcd");
    EXPECT_EQ(edit->GetLineCount(), 1);
}

TEST_F(RichEditTest, LogonEditLayoutLabelAndIcon) {
    // The frames are red and blue so that blue anywhere in the picture would betray the second
    // frame.
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"rich_icon.png", 20, 20, {0xFFFF0000, 0xFF0000FF}).empty());
    Host host(400, 200);
    auto* edit = host.Add(new Exposed<DUI::CLogonEdit>(&host.face, 7, CRect(0, 0, 300, 40), L"Account"));
    ASSERT_NE(edit->TextHost(), nullptr);
    // From an edit of 300 x 40, this leaves 50 px on the left, 14 above and 5 on the right and
    // below.
    EXPECT_EQ(edit->ClientRect(), CRect(50, 14, 295, 35));
    ASSERT_TRUE(edit->SetIconImage(L"rich_icon.png", 2));

    FrameDib dib(400, 200);
    Render(host, dib);
    // Frame 0 of the icon only, at its own size.
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(15, 26), 0xFF0000, 8)) << std::hex << dib.Pixel(15, 26);
    EXPECT_EQ(
        dib.Count(RECT{0, 0, 400, 200}, [](uint32_t p) { return VexilTest::NearColor(p, 0x0000FF, 40); }), 0);
    // The large label inside its box while empty.
    auto grey = IsMidGrey;
    const int inBox = dib.Count(RECT{50, 17, 290, 33}, grey);
    EXPECT_GT(inBox, 20);
    // While the field is empty the strip above the text must hold no grey; the caption appears
    // there only after typing.
    EXPECT_EQ(dib.Count(RECT{30, 0, 300, 14}, grey), 0);

    Click(host.hwnd(), 100, 25);
    Type(host.hwnd(), L"x");
    Render(host, dib);
    // The small caption at the top left once the field holds text.
    EXPECT_GT(dib.Count(RECT{2, 0, 60, 14}, grey), 5);
}

// The host and the drawing surface go out of scope at the end of each life, so whatever remains
// afterwards has leaked.
TEST_F(RichEditTest, HandlesStayStableOverManyLives) {
    // Every tenth life also draws the skin and its hint (decoding the skin is most of a life's time).
    auto life = [](int i) {
        Host host(300, 120);
        Edit* edit = host.Add(new Edit(&host.face, 7, CRect(10, 10, 210, 110), L"hint"));
        if (i % 10 == 0)
            edit->SetImage(L"rich_white.png", 4);
        Click(host.hwnd(), 50, 50);
        Type(host.hwnd(), L"abc");
        FrameDib dib(300, 120);
        Render(host, dib);
    };
    // Life 0 takes the path with the skin, so the one-time cost of decoding and caching falls
    // before the first count.
    for (int i = 0; i < 5; ++i)
        life(0); // caches warm up
    const VexilTest::HandleCounts before = VexilTest::CountHandles();
    for (int i = 0; i < 500; ++i)
        life(i);
    const VexilTest::HandleCounts after = VexilTest::CountHandles();
    // A small margin allows for caches that still grow. A leak of one GDI object per life would
    // add 500, and one only in the lives with a skin would add 50, both far above 4. Windows get
    // no margin.
    EXPECT_LE(after.gdiObjects, before.gdiObjects + 4) << VexilTest::DescribeChange(before, after);
    EXPECT_EQ(after.windows, before.windows) << VexilTest::DescribeChange(before, after);
}

} // namespace
