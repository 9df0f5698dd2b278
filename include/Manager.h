#pragma once

#include <windows.h>
#include <gdiplus.h>

#include "MString.h"
#include "VexilExport.h"

namespace DUI {

class MWindow;

// Library-wide settings and the start-up and shut-down calls an application makes around its use of the
// library. Every member is static.
class VEXIL_API Manager {
public:
    static HINSTANCE m_hInstance;
    static ULONG_PTR m_gdiplusToken;
    static Gdiplus::GdiplusStartupInput m_gdiplusStartupInput;
    static UINT m_uControlID;
    static CString m_fontname;
    static int m_fontwidth;
    static CString m_dev_name;
    static Gdiplus::Color m_select_color;

    static void SetInstance(HINSTANCE hInstance);
    static HINSTANCE GetInstance();

    // GDI+ start-up, then COM, then OLE; the shut-down undoes them in the same order.
    static void InitGdiplus();
    static void UnInitGdiplus();

    // Get, translate and dispatch until WM_QUIT. A message retrieved while Alt and F4 are both held is
    // dropped.
    static void MessageLoop();
    static BOOL PreTranslateMessage(MSG* pMsg);

    static void SetFont(CString face, int nPixelSize);
    static void SetFontName(CString face);
    static CString GetFontName();
    static int GetFontWidth();
    static void SetDeviceName(CString name);
    static CString GetDeviceName();
    static Gdiplus::Color GetSelectColor();
    static CString GetTheme();

    static void AddWnd(MWindow* pWnd);
    static void DeleteWnd(MWindow* pWnd);

    // Number of windows in the window set (for diagnostics).
    static int GetWndCount();
};

// Trace entry point: takes a message and discards it. The library writes no log.
VEXIL_API void M_Trace(const wchar_t* format, ...);

// The folder of the process's executable, with a trailing backslash, written into a buffer of MAX_PATH
// characters. A null buffer returns null.
VEXIL_API wchar_t* GetExeFolder(wchar_t* buffer);
VEXIL_API CString GetExeFolderString();
// Executable folder + "skins\" + the theme folder.
VEXIL_API CString GetSkinFolder();
// The library's own module (recorded when the DLL is loaded); its embedded resources come from here.
VEXIL_API HMODULE GetLibraryModule();

} // namespace DUI
