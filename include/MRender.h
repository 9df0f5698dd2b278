#pragma once

#include <windows.h>
#include <gdiplus.h>

#include "MGeometry.h"
#include "MString.h"
#include "VexilExport.h"

namespace DUI {

// The library's drawing toolbox: image loading, nine-grid image frames, text measuring and output, memory
// bitmaps, bitmap files, fills, gradients, alpha transitions and arc-cornered rectangles. It has no state;
// every member is static and works only on its arguments, so it may be used from any thread that owns the
// DC or Graphics it is given. The GDI+ members need GDI+ started (Manager::InitGdiplus).
class VEXIL_API MRender {
public:
    // The signatures of AlphaBlend and GradientFill of "msimg32.dll".
    using AlphaBlendProc = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
    using GradientFillProc = BOOL(WINAPI*)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

    // ---- images (the caller owns and deletes every image returned) ----

    // The image file loaded through GDI+; null when GDI+ reports any failure.
    static Gdiplus::Image* LoadImageFromFile(CString path);
    // A cx x cy thumbnail of the image file (cx = cy = 0: the image's own size); null on failure.
    static Gdiplus::Image* LoadImageFromFileEx(CString path, int cx, int cy);
    // The resource of integer id (low 16 bits) and type name (for example "PNG") of the module, decoded
    // through GDI+; null when the resource is missing or empty or its bytes are no decodable image.
    static Gdiplus::Image* LoadImageFromIDResource(UINT id, CString type, HINSTANCE module);
    // An image decoded from a copy of the bytes; null when they are no decodable image.
    static Gdiplus::Image* LoadImageFromMemory(const void* data, UINT size);
    // The icon the shell associates with the file; null when there is none. The caller destroys it.
    static HICON LoadIconFromFile(CString path);

    // ---- image strips: equal frames side by side ----

    // Width of one frame of a strip imageWidth wide; 0 when frames is below 1.
    static int GetFrameWidth(int imageWidth, int frames);
    // The source rectangle of frame index of a horizontal strip of frames frames. FALSE (and src left
    // alone) when the image is null or empty, frames is below 1 or above the image width, or index is
    // outside 0 .. frames-1.
    static BOOL GetFrameRect(Gdiplus::Image* image, int frames, int index, CRect& src);

    // ---- nine-grid frames ----

    // Draws the source rectangle (sx, sy, sw, sh) of the image into dst as a nine-grid with margin m:
    // corners keep their size, edges stretch along their length, the centre both ways. Pieces of no
    // positive size are skipped; a null image draws nothing.
    static void DrawImageFrame(Gdiplus::Graphics& g, Gdiplus::Image* image, const CRect& dst, int sx, int sy,
                               int sw, int sh, int m);
    // The same with separate margins left l, top t, right r and bottom b.
    static void DrawImageFrameMID(Gdiplus::Graphics& g, Gdiplus::Image* image, const CRect& dst, int sx,
                                  int sy, int sw, int sh, int l, int t, int r, int b);

    // ---- text ----

    // Size in whole pixels of the text's glyph outlines with the caller's format and no layout width.
    static Gdiplus::Size GetTextBounds(const Gdiplus::Font& font, const Gdiplus::StringFormat& format,
                                       const CString& text);
    // The same wrapped to the layout width.
    static Gdiplus::Size GetTextBounds(const Gdiplus::Font& font, const Gdiplus::StringFormat& format,
                                       int width, const CString& text);
    // The same as the first form with near alignment, no wrapping and trailing spaces measured.
    static Gdiplus::Size GetTextBounds(const Gdiplus::Font& font, const CString& text);

    // Offset of a w x h box inside a cw x ch box: hAlign 1 (DT_CENTER) centres, 2 (DT_RIGHT) aligns
    // right, others left; vAlign 4 (DT_VCENTER) centres, 8 (DT_BOTTOM) aligns to the bottom, others top.
    static CPoint GetOriginPoint(int cw, int ch, int w, int h, UINT hAlign, UINT vAlign);
    // Top-left point of a w x h box aligned in rc, 2 pixels lower than the aligned position.
    static CPoint GetOriginPoint(CRect rc, int w, int h, UINT hAlign, UINT vAlign);

    // GDI text in a COLORREF colour with the font and DT_ flags, on a transparent background; the DC's
    // text colour and font are restored. Returns DrawText's result; 0 when text is null.
    static int DrawTextW(HDC dc, CRect& rc, const wchar_t* text, DWORD color, HFONT font, UINT format);

    // The description of a GDI font the library's controls make: the stock DEFAULT_GUI_FONT's LOGFONT with
    // the face (at most 31 characters and the terminator; null counts as empty), DEFAULT_CHARSET, the given
    // lfHeight, weight FW_BOLD when bold, underline and italic as given.
    static LOGFONTW MakeLogFont(const wchar_t* face, int height, BOOL bold, BOOL underline, BOOL italic);
    // A GDI font made from MakeLogFont's description; the caller deletes it.
    static HFONT CreateGDIFont(const wchar_t* face, int height, BOOL bold, BOOL underline, BOOL italic);

    // ---- device contexts and bitmaps ----

    static HDC CreateCompatibleDC(HDC dc);
    static HBITMAP CreateCompatibleBitmap(HDC dc, int cx, int cy);
    // A cx x cy 32-bit DIB section (rows bottom-up); its pixels are stored through bits (when not null).
    // Null, with the pixel pointer null, when the section cannot be made. The caller deletes the bitmap.
    static HBITMAP CreateARGB32Bitmap(HDC dc, int cx, int cy, BYTE** bits);
    // A block copy, as ::BitBlt, that every copy into and out of a control's retained slot goes through. A
    // SRCCOPY between two memory DCs that hold slot bitmaps (below; the window's paint surface is one) under
    // plain mapping (MM_TEXT, GM_COMPATIBLE, no mirroring; the target clipped to at most one rectangle)
    // copies the rows itself, after GdiFlush; every other copy is ::BitBlt's. The pixels are the same.
    static BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy);
    static BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop);
    // A retained slot of the fast path: a cx x cy 32-bit bottom-up DIB section (as CreateARGB32Bitmap) that
    // BitBlt knows (GDI does not tell a section's row order, so only these are copied row by row).
    // UpdateMemDC makes its slots this way. Delete it with DeleteSlotBitmap.
    static HBITMAP CreateSlotBitmap(HDC dc, int cx, int cy, BYTE** bits);
    static void DeleteSlotBitmap(HBITMAP bitmap);

    // ---- files ----

    // Writes the bitmap as an uncompressed bitmap file at the screen's colour depth (24 bits for every
    // screen above 8 bits). FALSE when the bitmap cannot be read, memory runs out, the file cannot be
    // created or a write fails; no file is left behind after a failure.
    static BOOL SaveBitmapToFile(HBITMAP bitmap, CString path);

    // ---- fills ----

    // Fills rc with the COLORREF through an opaque ExtTextOut; the background colour stays set.
    static void FillSolidRect(HDC& dc, const RECT* rc, DWORD color);
    static void FillSolidRect(HDC& dc, int x, int y, int cx, int cy, DWORD color);
    // Fills rc with the ARGB colour through GDI+; nothing when its alpha is 0.
    static void DrawColor(HDC dc, const RECT& rc, DWORD color);

    // Two-colour gradient (ARGB) over rc, first colour at the top (vertical) or the left, blended with the
    // mean of the two alphas. Uses GradientFill of "msimg32.dll" when present, else `steps` colour bands
    // (2 to 64); blends with its AlphaBlend when present, else with SoftwareAlphaBlend.
    static void DrawGradient(HDC dc, const RECT& rc, DWORD first, DWORD second, bool vertical, int steps);
    // DrawGradient with the two functions given: a null gradientFill paints the colour bands, a null
    // alphaBlend blends with SoftwareAlphaBlend.
    static void DrawGradientWith(HDC dc, const RECT& rc, DWORD first, DWORD second, bool vertical, int steps,
                                 AlphaBlendProc alphaBlend, GradientFillProc gradientFill);
    // A blend with AlphaBlend's arguments for systems without it: each pixel mixes with the factor
    // source alpha x constant alpha / 255 / 255; the result's alpha is 0. FALSE when it cannot make its
    // DC or bitmaps.
    static BOOL WINAPI SoftwareAlphaBlend(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy,
                                          int sw, int sh, BLENDFUNCTION blend);

    // ---- alpha transitions ----

    // Blends src onto dst row by row: the first row at (100 - start) % opacity, the rows approaching
    // (100 - end) % towards the far edge. Returns the opacity of the last row, 255 without rows.
    static int DrawVerticalTransition(HDC& dst, HDC& src, const CRect& rcDst, const CRect& rcSrc, int start,
                                      int end);
    // The same column by column.
    static int DrawHorizontalTransition(HDC& dst, HDC& src, const CRect& rcDst, const CRect& rcSrc, int start,
                                        int end);
    // Radial fade of the n x n square ending at (rc width, rc height) from the DCs' origin: full opacity at
    // its top-left pixel, none at distance n. The colour argument has no effect.
    static void DrawRightBottomTransition(HDC& dst, HDC& src, CRect rc, int n, DWORD color);
    // Draws nothing.
    static void DrawRectangle(HDC& dc, const CRect& rc, int, int, int);

    // ---- arc-cornered rectangles ----

    static void DrawRoundRectange(Gdiplus::Graphics& g, float x, float y, float w, float h, float r,
                                  Gdiplus::Color fill);
    static void DrawRoundRectange(Gdiplus::Graphics& g, float x, float y, float w, float h, float r,
                                  Gdiplus::Color pen, float penWidth, Gdiplus::Color fill);
    // Corner radii w / divisor / 2 and h / divisor / 2 (both the smaller when they differ by more than 10;
    // square corners for a divisor of 0 or below). Fills when bFill, always outlines.
    static void DrawRoundRectange(Gdiplus::Graphics& g, float x, float y, float w, float h, float divisor,
                                  Gdiplus::Color pen, float penWidth, bool bFill, Gdiplus::Color fill);

    // Black of any alpha (low 24 bits 0) becomes 0x..000001, so that it survives colour-keyed output.
    static void CheckAlphaColor(DWORD& color);
};

} // namespace DUI
