#pragma once

#include <windows.h>

#include <cstdarg>

#include "VexilExport.h"

// The library's wide-character string. It behaves like the Windows class library's CString that Windows
// developers know: the characters are reference counted and copy-on-write (a copy shares the buffer until
// one side writes; the counts are interlocked, so copies may live on different threads), the text is
// always zero-terminated and it converts implicitly to `const wchar_t*`.
//
// Every buffer is allocated and freed inside Vexil.dll, so strings may be created in the application and
// released in the library and the other way round.
//
// Positions and counts are `int`. Out-of-range arguments are clamped rather than trapped: Left/Mid/Right
// give what lies inside the string, Find gives -1, GetAt outside the text gives L'\0', SetAt outside the
// text does nothing. When memory cannot be found, a changing operation leaves the string as it was and
// GetBuffer returns nullptr (the library throws no exceptions).
//
// Pass a CString to printf-style functions as `(LPCWSTR)str` or `str.GetString()`: the compiler passes
// class objects through "..." by hidden reference, not as the character pointer.
class VEXIL_API CString {
public:
    CString();
    CString(const CString& other);
    CString(CString&& other) noexcept;
    CString(const wchar_t* psz);                  // null gives an empty string
    CString(const wchar_t* pch, int length);      // exactly `length` characters; null or negative gives empty
    CString(const char* psz);                     // ANSI code page (CP_ACP); null gives an empty string
    explicit CString(wchar_t ch, int repeat = 1); // `repeat` copies of `ch`; repeat <= 0 gives empty
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const wchar_t* psz);
    CString& operator=(const char* psz);
    CString& operator=(wchar_t ch);

    CString& operator+=(const CString& other);
    CString& operator+=(const wchar_t* psz);
    CString& operator+=(wchar_t ch);

    // --- length and access ---
    int GetLength() const { return GetData()->length; }
    bool IsEmpty() const { return GetData()->length == 0; }
    void Empty();
    const wchar_t* GetString() const { return m_pszData; }
    operator const wchar_t*() const { return m_pszData; } // the same as operator LPCWSTR
    wchar_t GetAt(int index) const { return (index >= 0 && index < GetLength()) ? m_pszData[index] : L'\0'; }
    wchar_t operator[](int index) const { return GetAt(index); }
    void SetAt(int index, wchar_t ch);

    void SetString(const wchar_t* psz);
    void SetString(const wchar_t* pch, int length);
    void Append(const wchar_t* psz);
    void Append(const wchar_t* pch, int length);
    void Append(const CString& other) { Append(other.m_pszData, other.GetLength()); }
    void AppendChar(wchar_t ch) { Append(&ch, 1); }

    // --- formatting: printf-style with a wide format; "%s" and "%c" take wide arguments as on MSVC ---
    void Format(const wchar_t* format, ...);
    void FormatV(const wchar_t* format, va_list args);
    void AppendFormat(const wchar_t* format, ...);
    void AppendFormatV(const wchar_t* format, va_list args);

    // --- comparison: wcscmp / _wcsicmp results (<0, 0, >0); a null argument compares as empty ---
    int Compare(const wchar_t* psz) const;
    int CompareNoCase(const wchar_t* psz) const;

    // --- extraction ---
    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // --- searching: -1 when absent or when `start` lies outside the string ---
    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const; // an empty `sub` is found at `start`
    int ReverseFind(wchar_t ch) const;

    // --- editing ---
    int Replace(wchar_t oldCh, wchar_t newCh);                 // returns the number of characters replaced
    int Replace(const wchar_t* oldStr, const wchar_t* newStr); // empty `oldStr` replaces nothing
    int Remove(wchar_t ch);                                    // returns the number of characters removed
    int Insert(int index, wchar_t ch);                         // returns the new length
    int Insert(int index, const wchar_t* psz);
    int Delete(int index, int count = 1); // returns the new length
    void Truncate(int newLength);

    CString& MakeLower();
    CString& MakeUpper();
    CString& MakeReverse();

    CString& Trim(); // white space (iswspace) from both ends
    CString& Trim(wchar_t target);
    CString& Trim(const wchar_t* targets); // every character found in `targets`
    CString& TrimLeft();
    CString& TrimLeft(wchar_t target);
    CString& TrimLeft(const wchar_t* targets);
    CString& TrimRight();
    CString& TrimRight(wchar_t target);
    CString& TrimRight(const wchar_t* targets);

    // --- direct buffer access ---
    // GetBuffer gives a writable buffer of this string alone, with room for at least `minLength`
    // characters plus the terminator. Until ReleaseBuffer, copies made of this string get their own
    // characters. ReleaseBuffer(-1) takes the length up to the first L'\0'.
    wchar_t* GetBuffer();
    wchar_t* GetBuffer(int minLength);
    wchar_t* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    void Preallocate(int length);

    // --- comparison operators ---
    friend bool operator==(const CString& a, const CString& b) { return a.Compare(b.m_pszData) == 0; }
    friend bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
    friend bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return a.Compare(b.m_pszData) != 0; }
    friend bool operator!=(const CString& a, const wchar_t* b) { return a.Compare(b) != 0; }
    friend bool operator!=(const wchar_t* a, const CString& b) { return b.Compare(a) != 0; }
    friend bool operator<(const CString& a, const CString& b) { return a.Compare(b.m_pszData) < 0; }
    friend bool operator<(const CString& a, const wchar_t* b) { return a.Compare(b) < 0; }
    friend bool operator<(const wchar_t* a, const CString& b) { return b.Compare(a) > 0; }
    friend bool operator>(const CString& a, const CString& b) { return a.Compare(b.m_pszData) > 0; }
    friend bool operator>(const CString& a, const wchar_t* b) { return a.Compare(b) > 0; }
    friend bool operator>(const wchar_t* a, const CString& b) { return b.Compare(a) < 0; }
    friend bool operator<=(const CString& a, const CString& b) { return a.Compare(b.m_pszData) <= 0; }
    friend bool operator<=(const CString& a, const wchar_t* b) { return a.Compare(b) <= 0; }
    friend bool operator<=(const wchar_t* a, const CString& b) { return b.Compare(a) >= 0; }
    friend bool operator>=(const CString& a, const CString& b) { return a.Compare(b.m_pszData) >= 0; }
    friend bool operator>=(const CString& a, const wchar_t* b) { return a.Compare(b) >= 0; }
    friend bool operator>=(const wchar_t* a, const CString& b) { return b.Compare(a) <= 0; }

    // --- concatenation ---
    friend CString operator+(const CString& a, const CString& b) {
        return Concat(a, b.m_pszData, b.GetLength());
    }
    friend CString operator+(const CString& a, const wchar_t* b) { return Concat(a, b, -1); }
    friend CString operator+(const CString& a, wchar_t b) { return Concat(a, &b, 1); }
    friend CString operator+(const wchar_t* a, const CString& b) {
        CString result(a);
        result += b;
        return result;
    }
    friend CString operator+(wchar_t a, const CString& b) {
        CString result(a);
        result += b;
        return result;
    }

private:
    // The characters follow this header in the same allocation. `refs` counts the strings sharing the
    // buffer; -1 marks a buffer handed out by GetBuffer (owned by one string, never shared).
    struct Data {
        volatile LONG refs;
        int length;
        int capacity; // characters, not counting the terminator
        wchar_t* chars() { return reinterpret_cast<wchar_t*>(this + 1); }
    };

    Data* GetData() const { return reinterpret_cast<Data*>(m_pszData) - 1; }
    void Attach(Data* data) { m_pszData = data->chars(); }

    static CString Concat(const CString& a, const wchar_t* b, int bLength);
    static Data* Allocate(int capacity);
    static Data* NilData();
    static void Release(Data* data);
    bool IsShared() const;
    bool Reserve(int capacity); // makes the buffer this string's own, with at least this capacity
    void SetLength(int length);
    bool AppendFormatted(const wchar_t* format, va_list args); // false (string unchanged) on failure

    wchar_t* m_pszData;
};
