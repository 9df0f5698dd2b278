// Formatting goes through msvcrt's _vscwprintf and _vsnwprintf. MinGW's __USE_MINGW_ANSI_STDIO (switched on
// by g++'s _GNU_SOURCE) redirects only the unprefixed C99 names such as vswprintf to MinGW's own printf,
// where "%s" means a narrow string; the underscore functions are always the CRT's, where "%s" and "%c" in
// a wide format take wide arguments exactly as with MSVC. The unit tests check "%s" with wide arguments.
#include "MString.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

namespace {

// Largest length whose allocation (header, characters and terminator) still fits in an int.
constexpr int kMaxLength = (INT_MAX - 64) / static_cast<int>(sizeof(wchar_t)) - 1;

// Callers add their lengths in long long first, so a sum beyond int arrives here intact instead of
// wrapping. Nothing is rounded to the nearest valid length: -1 means refused, and the callers then
// give up the operation.
int ClampedLength(long long length) {
    return (length < 0 || length > kMaxLength) ? -1 : static_cast<int>(length);
}

// wcschr also matches the terminator of the set, so without the first test a zero character inside
// a string would belong to every set and be trimmed away.
bool IsIn(wchar_t ch, const wchar_t* targets) {
    return ch != L'\0' && wcschr(targets, ch) != nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Buffer management
// ---------------------------------------------------------------------------------------------------------

CString::Data* CString::NilData() {
    // The shared empty string. It is never counted, written or freed, and being a constant-initialised
    // object it is valid before any constructor of the library runs.
    struct Nil {
        // The terminator directly follows the header, just as the characters do in an allocated
        // block, so this object reads as a text of length zero.
        Data data;
        wchar_t terminator;
    };
    // The count stays 0, which by itself would look like an unshared buffer. That is why the other
    // methods recognise this object by its address and not by its count.
    static Nil nil = {{0, 0, 0}, L'\0'};
    return &nil.data;
}

// Returns a block that already counts one reference but belongs to no string yet: the caller must
// attach it or free it. The capacity leaves out the terminator, so a capacity of 5 gets room for 6
// characters. The result is null for a length out of range as well as for lack of memory.
CString::Data* CString::Allocate(int capacity) {
    if (capacity < 0 || capacity > kMaxLength)
        return nullptr;
    auto* data =
        static_cast<Data*>(malloc(sizeof(Data) + (static_cast<size_t>(capacity) + 1) * sizeof(wchar_t)));
    if (!data)
        return nullptr;
    data->refs = 1;
    data->length = 0;
    data->capacity = capacity;
    data->chars()[0] = L'\0';
    return data;
}

// A negative count marks a buffer handed out by GetBuffer, which has exactly one owner. It is
// freed directly, because counting down from -1 would never reach 0.
void CString::Release(Data* data) {
    if (data == NilData())
        return;
    if (data->refs < 0 || InterlockedDecrement(&data->refs) == 0)
        free(data);
}

// True means the buffer must not be written in place. A locked buffer (count -1) is not shared, so
// its owner may go on editing it.
bool CString::IsShared() const {
    Data* data = GetData();
    return data == NilData() || data->refs > 1;
}

// The gate before every in-place edit: after true, this string alone owns a buffer of at least the
// given capacity, and other strings that shared the old one keep their text. The characters may
// have moved, so m_pszData has to be read again afterwards. On false the string is unchanged.
bool CString::Reserve(int capacity) {
    Data* old = GetData();
    if (!IsShared() && old->capacity >= capacity)
        return true;
    Data* data = Allocate(capacity);
    if (!data)
        return false;
    // A request below the current length cuts the text, but only when a new buffer is made.
    // Callers that want to keep the whole text pass at least GetLength().
    int keep = old->length < capacity ? old->length : capacity;
    wmemcpy(data->chars(), old->chars(), keep);
    data->length = keep;
    data->chars()[keep] = L'\0';
    if (old->refs < 0)
        data->refs = -1; // a buffer handed out by GetBuffer stays locked
    Attach(data);
    Release(old);
    return true;
}

// Checks nothing: the buffer must be this string's own, never the shared empty one, and the length
// must fit its capacity. It also writes the terminator, so callers that copy bare characters need
// not.
void CString::SetLength(int length) {
    Data* data = GetData();
    data->length = length;
    data->chars()[length] = L'\0';
}

// ---------------------------------------------------------------------------------------------------------
// Construction and assignment
// ---------------------------------------------------------------------------------------------------------

CString::CString() {
    Attach(NilData());
}

// Copying normally shares the buffer and only raises its count. The characters are duplicated
// later, when one of the sharers is about to write.
CString::CString(const CString& other) {
    Data* data = other.GetData();
    if (data->refs < 0) {
        // The other string's buffer is handed out by GetBuffer: take a copy of the characters.
        Attach(NilData());
        SetString(other.m_pszData, other.GetLength());
        return;
    }
    if (data != NilData())
        InterlockedIncrement(&data->refs);
    m_pszData = other.m_pszData;
}

// The reference changes hands, so no count moves. A locked buffer can be taken over this way too,
// and the other string is left empty but usable.
CString::CString(CString&& other) noexcept {
    m_pszData = other.m_pszData;
    other.Attach(NilData());
}

CString::CString(const wchar_t* psz) {
    // SetString looks at the current buffer, so a constructor must have one attached before
    // calling it.
    Attach(NilData());
    SetString(psz);
}

CString::CString(const wchar_t* pch, int length) {
    Attach(NilData());
    SetString(pch, length);
}

CString::CString(const char* psz) {
    Attach(NilData());
    if (!psz || !*psz)
        return;
    // The first call only measures. For "abc" it reports 4, so 3 characters are allocated, and the
    // second call may fill 4 places because Allocate adds one for the terminator.
    int count = MultiByteToWideChar(CP_ACP, 0, psz, -1, nullptr, 0); // including the terminator
    if (count <= 1)
        return;
    Data* data = Allocate(count - 1);
    if (!data)
        return;
    int written = MultiByteToWideChar(CP_ACP, 0, psz, -1, data->chars(), count);
    Attach(data);
    // A second call that fails returns 0, which leaves an empty string rather than one with
    // undefined characters.
    SetLength(written > 0 ? written - 1 : 0);
}

CString::CString(wchar_t ch, int repeat) {
    Attach(NilData());
    if (repeat <= 0)
        return;
    Data* data = Allocate(repeat);
    if (!data)
        return;
    wmemset(data->chars(), ch, repeat);
    Attach(data);
    SetLength(repeat);
}

CString::~CString() {
    Release(GetData());
}

CString& CString::operator=(const CString& other) {
    // Comparing buffers covers self-assignment and also two strings that already share one, where
    // the count is right as it stands.
    if (other.m_pszData == m_pszData)
        return *this;
    Data* data = other.GetData();
    // A locked buffer may still be written through the pointer GetBuffer returned, so its
    // characters are copied instead of shared.
    if (data->refs < 0) {
        SetString(other.m_pszData, other.GetLength());
        return *this;
    }
    if (data != NilData())
        InterlockedIncrement(&data->refs);
    Data* old = GetData();
    m_pszData = other.m_pszData;
    Release(old);
    return *this;
}

CString& CString::operator=(CString&& other) noexcept {
    // Without this test a self-move would attach the empty string and then free the text.
    if (&other == this)
        return *this;
    Data* old = GetData();
    m_pszData = other.m_pszData;
    other.Attach(NilData());
    Release(old);
    return *this;
}

CString& CString::operator=(const wchar_t* psz) {
    SetString(psz);
    return *this;
}

// The temporary's buffer is moved in, so when the conversion fails this string becomes empty. The
// wide assignment differs: if its allocation fails, the old text stays.
CString& CString::operator=(const char* psz) {
    *this = CString(psz);
    return *this;
}

CString& CString::operator=(wchar_t ch) {
    // The explicit length makes a zero character a string of length 1, not an empty one.
    SetString(&ch, 1);
    return *this;
}

// Lets go of the whole buffer, so room reserved earlier is lost as well. It allocates nothing and
// cannot fail.
void CString::Empty() {
    Data* old = GetData();
    Attach(NilData());
    Release(old);
}

void CString::SetString(const wchar_t* psz) {
    SetString(psz, psz ? static_cast<int>(wcslen(psz)) : 0);
}

// Null or a length of zero or less empties the string. Otherwise an unshared buffer with enough
// room is reused, and failing that a new one of exactly this length is made. If that allocation
// fails, the old text remains.
void CString::SetString(const wchar_t* pch, int length) {
    if (!pch || length <= 0) {
        Empty();
        return;
    }
    Data* old = GetData();
    if (!IsShared() && old->capacity >= length) {
        wmemmove(old->chars(), pch, length); // `pch` may point into this string
        SetLength(length);
        return;
    }
    Data* data = Allocate(length);
    if (!data)
        return;
    wmemcpy(data->chars(), pch, length);
    Attach(data);
    SetLength(length);
    Release(old); // only now: `pch` may point into the old buffer
}

// ---------------------------------------------------------------------------------------------------------
// Concatenation
// ---------------------------------------------------------------------------------------------------------

void CString::Append(const wchar_t* psz) {
    if (psz)
        Append(psz, static_cast<int>(wcslen(psz)));
}

void CString::Append(const wchar_t* pch, int length) {
    if (!pch || length <= 0)
        return;
    int oldLength = GetLength();
    int newLength = ClampedLength(static_cast<long long>(oldLength) + length);
    if (newLength < 0)
        return;
    Data* old = GetData();
    // With room to spare the text is extended in place. The move tolerates overlap, since the
    // source may lie in this very buffer.
    if (!IsShared() && old->capacity >= newLength) {
        wmemmove(old->chars() + oldLength, pch, length);
        SetLength(newLength);
        return;
    }
    int capacity = newLength;
    // Growing by half keeps repeated small appends from copying the text each time: a full buffer
    // of 20 that gains one character gets a capacity of 30, so the next nine fit in place. A
    // bigger need wins, and a string that was empty gets an exact fit.
    if (old != NilData()) {
        long long grown = static_cast<long long>(old->capacity) + old->capacity / 2;
        if (grown > capacity)
            capacity = grown > kMaxLength ? kMaxLength : static_cast<int>(grown);
    }
    Data* data = Allocate(capacity);
    if (!data)
        return;
    wmemcpy(data->chars(), old->chars(), oldLength);
    wmemcpy(data->chars() + oldLength, pch, length);
    Attach(data);
    SetLength(newLength);
    Release(old); // `pch` may point into the old buffer
}

CString& CString::operator+=(const CString& other) {
    // The stored length is passed, so zero characters inside the other string are appended too.
    Append(other.m_pszData, other.GetLength());
    return *this;
}

CString& CString::operator+=(const wchar_t* psz) {
    Append(psz);
    return *this;
}

CString& CString::operator+=(wchar_t ch) {
    Append(&ch, 1);
    return *this;
}

// A negative length asks for `b` to be measured up to its terminator. When there is nothing to
// add, or the result cannot be allocated, the return value is simply another reference to `a`.
CString CString::Concat(const CString& a, const wchar_t* b, int bLength) {
    if (bLength < 0)
        bLength = b ? static_cast<int>(wcslen(b)) : 0;
    if (!b || bLength == 0)
        return a;
    int total = ClampedLength(static_cast<long long>(a.GetLength()) + bLength);
    Data* data = total < 0 ? nullptr : Allocate(total);
    if (!data)
        return a;
    wmemcpy(data->chars(), a.m_pszData, a.GetLength());
    wmemcpy(data->chars() + a.GetLength(), b, bLength);
    CString result;
    // The fresh result holds the uncounted empty string, so replacing it needs no Release.
    result.Attach(data);
    result.SetLength(total);
    return result;
}

// ---------------------------------------------------------------------------------------------------------
// Formatting
// ---------------------------------------------------------------------------------------------------------

void CString::Format(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

void CString::FormatV(const wchar_t* format, va_list args) {
    // The text is built in a separate string and moved in only on success. The arguments may
    // therefore point into this string, and a failed format leaves it as it was. A format that
    // yields no characters succeeds and empties it.
    CString result;
    if (result.AppendFormatted(format, args))
        *this = static_cast<CString&&>(result);
}

void CString::AppendFormatV(const wchar_t* format, va_list args) {
    AppendFormatted(format, args);
}

bool CString::AppendFormatted(const wchar_t* format, va_list args) {
    if (!format)
        return false;
    // An argument list can be walked only once, so the measuring pass uses a copy and the writing
    // pass the original.
    va_list measure;
    va_copy(measure, args);
    int count = _vscwprintf(format, measure);
    va_end(measure);
    if (count < 0)
        return false; // malformed format or unconvertible argument
    if (count == 0)
        return true;
    int oldLength = GetLength();
    int newLength = ClampedLength(static_cast<long long>(oldLength) + count);
    // The new buffer fits exactly. Appending "42" to "ab" gives old length 2, count 2 and total 4,
    // and the output is written from position 2.
    Data* data = newLength < 0 ? nullptr : Allocate(newLength);
    if (!data)
        return false;
    Data* old = GetData();
    wmemcpy(data->chars(), old->chars(), oldLength);
    int written = _vsnwprintf(data->chars() + oldLength, static_cast<size_t>(count) + 1, format, args);
    if (written < 0) {
        // The new block is not attached yet, so it is freed directly and the string keeps its old
        // buffer.
        free(data);
        return false;
    }
    Attach(data);
    SetLength(oldLength + (written < count ? written : count));
    Release(old); // the arguments may point into the old buffer
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Comparison
// ---------------------------------------------------------------------------------------------------------

int CString::Compare(const wchar_t* psz) const {
    // Null compares like an empty string. The comparison ends at the first zero character, even
    // when the stored length goes further.
    return wcscmp(m_pszData, psz ? psz : L"");
}

int CString::CompareNoCase(const wchar_t* psz) const {
    // Letter case follows the C runtime's locale here, unlike MakeLower and MakeUpper, so the two
    // can disagree on letters beyond ASCII.
    return _wcsicmp(m_pszData, psz ? psz : L"");
}

// ---------------------------------------------------------------------------------------------------------
// Extraction
// ---------------------------------------------------------------------------------------------------------

CString CString::Left(int count) const {
    // Asking for the whole text or more shares the buffer instead of copying it.
    if (count >= GetLength())
        return *this;
    return CString(m_pszData, count < 0 ? 0 : count);
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

// Positions out of range are pulled in, never refused. On "hello", Mid(3, 10) becomes 3 and 2 and
// gives "lo", while Mid(9, 2) becomes 5 and 0 and gives an empty string.
CString CString::Mid(int first, int count) const {
    int length = GetLength();
    if (first < 0)
        first = 0;
    if (first > length)
        first = length;
    if (count < 0)
        count = 0;
    // `first` is already within the length, so the subtraction cannot go negative, whereas first +
    // count could overflow for a large count.
    if (count > length - first)
        count = length - first;
    if (first == 0 && count == length)
        return *this;
    return CString(m_pszData + first, count);
}

CString CString::Right(int count) const {
    int length = GetLength();
    if (count >= length)
        return *this;
    if (count < 0)
        count = 0;
    return CString(m_pszData + length - count, count);
}

// ---------------------------------------------------------------------------------------------------------
// Searching
// ---------------------------------------------------------------------------------------------------------

int CString::Find(wchar_t ch, int start) const {
    int length = GetLength();
    if (start < 0)
        return -1;
    // The scan runs by length, not to the terminator, so it also finds characters behind an
    // embedded zero.
    for (int i = start; i < length; ++i) {
        if (m_pszData[i] == ch)
            return i;
    }
    return -1;
}

int CString::Find(const wchar_t* sub, int start) const {
    // A start equal to the length is allowed: it points at the terminator, where only an empty
    // `sub` is found. The result counts from the beginning of the string, not from `start`.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    const wchar_t* found = wcsstr(m_pszData + start, sub);
    return found ? static_cast<int>(found - m_pszData) : -1;
}

int CString::ReverseFind(wchar_t ch) const {
    for (int i = GetLength() - 1; i >= 0; --i) {
        if (m_pszData[i] == ch)
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------------------
// Editing
// ---------------------------------------------------------------------------------------------------------

void CString::SetAt(int index, wchar_t ch) {
    // Reserve comes last, so an invalid index does not cost a shared string its own copy.
    if (index < 0 || index >= GetLength() || !Reserve(GetLength()))
        return;
    m_pszData[index] = ch;
}

int CString::Replace(wchar_t oldCh, wchar_t newCh) {
    int length = GetLength();
    int count = 0;
    // Counting first means a string without a match is neither copied nor separated from its
    // sharers.
    for (int i = 0; i < length; ++i) {
        if (m_pszData[i] == oldCh)
            ++count;
    }
    if (count == 0 || oldCh == newCh)
        return count;
    if (!Reserve(length))
        return 0;
    for (int i = 0; i < length; ++i) {
        if (m_pszData[i] == oldCh)
            m_pszData[i] = newCh;
    }
    return count;
}

int CString::Replace(const wchar_t* oldStr, const wchar_t* newStr) {
    if (!oldStr || !*oldStr)
        return 0;
    if (!newStr)
        newStr = L"";
    const long long oldLength = static_cast<long long>(wcslen(oldStr));
    const long long newLength = static_cast<long long>(wcslen(newStr));
    int count = 0;
    // The search resumes behind each match, so matches do not overlap: "aa" occurs once in "aaa".
    for (const wchar_t* p = wcsstr(m_pszData, oldStr); p; p = wcsstr(p + oldLength, oldStr))
        ++count;
    if (count == 0)
        return 0;
    // For "a-b-c" with "-" replaced by "::" this is 5 + 2 * (2 - 1) = 7. The difference is
    // negative when the text shrinks.
    int total = ClampedLength(GetLength() + count * (newLength - oldLength));
    Data* data = total < 0 ? nullptr : Allocate(total);
    if (!data)
        return 0;
    // Build the result in a new buffer: either argument may point into this string.
    wchar_t* out = data->chars();
    const wchar_t* in = m_pszData;
    // Repeats the same search as the count, so the output fills exactly `total` characters. In the
    // example it writes "a", "::", "b", "::", and the copy after the loop adds "c".
    for (const wchar_t* p = wcsstr(in, oldStr); p; p = wcsstr(in, oldStr)) {
        wmemcpy(out, in, p - in);
        out += p - in;
        wmemcpy(out, newStr, static_cast<size_t>(newLength));
        out += newLength;
        in = p + oldLength;
    }
    wmemcpy(out, in, m_pszData + GetLength() - in);
    Data* old = GetData();
    Attach(data);
    SetLength(total);
    Release(old);
    return count;
}

int CString::Remove(wchar_t ch) {
    int length = GetLength();
    // Without an occurrence the string is left alone and stays shared.
    if (Find(ch) < 0 || !Reserve(length))
        return 0;
    int kept = 0;
    // `kept` never runs ahead of `i`, so the text can be packed in place. Removing 'a' from
    // "banana" leaves "bnn" and returns 3.
    for (int i = 0; i < length; ++i) {
        if (m_pszData[i] != ch)
            m_pszData[kept++] = m_pszData[i];
    }
    SetLength(kept);
    return length - kept;
}

int CString::Insert(int index, wchar_t ch) {
    // A zero character makes this an empty text, so inserting it changes nothing.
    const wchar_t text[2] = {ch, L'\0'};
    return Insert(index, text);
}

// Returns the resulting length, which is the old one when there is nothing to insert or no memory.
// An index outside the text means its nearer end.
int CString::Insert(int index, const wchar_t* psz) {
    int length = GetLength();
    int insertLength = psz ? static_cast<int>(wcslen(psz)) : 0;
    if (insertLength == 0)
        return length;
    if (index < 0)
        index = 0;
    if (index > length)
        index = length;
    int total = ClampedLength(static_cast<long long>(length) + insertLength);
    Data* data = total < 0 ? nullptr : Allocate(total);
    if (!data)
        return length;
    // Head, inserted text, tail: "xx" put into "held" at 2 gives "he", "xx", "ld".
    wmemcpy(data->chars(), m_pszData, index);
    wmemcpy(data->chars() + index, psz, insertLength);
    wmemcpy(data->chars() + index + insertLength, m_pszData + index, length - index);
    Data* old = GetData();
    Attach(data);
    SetLength(total);
    Release(old); // `psz` may point into the old buffer
    return total;
}

int CString::Delete(int index, int count) {
    int length = GetLength();
    // Only the index is corrected, not the count: Delete(-2, 3) removes the first three
    // characters.
    if (index < 0)
        index = 0;
    if (count <= 0 || index >= length)
        return length;
    if (count > length - index)
        count = length - index;
    if (!Reserve(length))
        return length;
    // Source and target can overlap. Delete(1, 2) on "abcdef" moves the 3 characters "def" down to
    // position 1, and the new length 4 cuts off the rest.
    wmemmove(m_pszData + index, m_pszData + index + count, length - index - count);
    SetLength(length - count);
    return length - count;
}

void CString::Truncate(int newLength) {
    if (newLength < 0)
        newLength = 0;
    if (newLength >= GetLength())
        return;
    // Dropping the buffer avoids Reserve, which would first copy a shared text only to discard it.
    if (newLength == 0) {
        Empty();
        return;
    }
    if (Reserve(GetLength()))
        SetLength(newLength);
}

// Case changes use the system's Unicode tables (CharLowerBuffW / CharUpperBuffW), so letters beyond ASCII
// change as well, whatever the C runtime's locale.
CString& CString::MakeLower() {
    // The empty test keeps Reserve from allocating a buffer for nothing. The length is passed
    // explicitly, so characters after an embedded zero are converted too.
    if (!IsEmpty() && Reserve(GetLength()))
        CharLowerBuffW(m_pszData, static_cast<DWORD>(GetLength()));
    return *this;
}

CString& CString::MakeUpper() {
    if (!IsEmpty() && Reserve(GetLength()))
        CharUpperBuffW(m_pszData, static_cast<DWORD>(GetLength()));
    return *this;
}

CString& CString::MakeReverse() {
    if (GetLength() < 2 || !Reserve(GetLength()))
        return *this;
    for (int i = 0, j = GetLength() - 1; i < j; ++i, --j) {
        wchar_t ch = m_pszData[i];
        m_pszData[i] = m_pszData[j];
        m_pszData[j] = ch;
    }
    return *this;
}

// The trims first measure what to cut, then cut: the target set may point into this string.
CString& CString::TrimLeft() {
    int i = 0;
    while (i < GetLength() && iswspace(m_pszData[i]))
        ++i;
    // With nothing to cut, Delete returns before Reserve, so a string that needs no trimming stays
    // shared. The other left trims rely on this as well.
    Delete(0, i);
    return *this;
}

CString& CString::TrimLeft(wchar_t target) {
    int i = 0;
    while (i < GetLength() && m_pszData[i] == target)
        ++i;
    Delete(0, i);
    return *this;
}

CString& CString::TrimLeft(const wchar_t* targets) {
    if (!targets)
        return *this;
    int i = 0;
    while (i < GetLength() && IsIn(m_pszData[i], targets))
        ++i;
    Delete(0, i);
    return *this;
}

CString& CString::TrimRight() {
    int end = GetLength();
    while (end > 0 && iswspace(m_pszData[end - 1]))
        --end;
    // An unchanged end makes Truncate return at once, and a string of nothing but white space ends
    // up in Empty.
    Truncate(end);
    return *this;
}

CString& CString::TrimRight(wchar_t target) {
    int end = GetLength();
    while (end > 0 && m_pszData[end - 1] == target)
        --end;
    Truncate(end);
    return *this;
}

CString& CString::TrimRight(const wchar_t* targets) {
    if (!targets)
        return *this;
    int end = GetLength();
    while (end > 0 && IsIn(m_pszData[end - 1], targets))
        --end;
    Truncate(end);
    return *this;
}

CString& CString::Trim() {
    // The right end goes first, which leaves fewer characters for the left trim to move: "  ab  "
    // is cut to "  ab", then two characters shift down.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(wchar_t target) {
    return TrimRight(target).TrimLeft(target);
}

CString& CString::Trim(const wchar_t* targets) {
    if (!targets)
        return *this;
    auto address = reinterpret_cast<UINT_PTR>(targets);
    auto begin = reinterpret_cast<UINT_PTR>(m_pszData);
    // The copy is needed only when the set lies in a buffer that will be edited in place. A shared
    // buffer is not written by the trims, which move this string to a new one. The upper bound
    // includes the terminator.
    if (IsShared() || address < begin || address > begin + GetLength() * sizeof(wchar_t)) {
        return TrimRight(targets).TrimLeft(targets);
    }
    const CString copy(targets); // TrimRight would shorten a target set taken from this very string
    return TrimRight(copy.GetString()).TrimLeft(copy.GetString());
}

// ---------------------------------------------------------------------------------------------------------
// Direct buffer access
// ---------------------------------------------------------------------------------------------------------

wchar_t* CString::GetBuffer() {
    return GetBuffer(GetLength());
}

// Until ReleaseBuffer is called the buffer is locked, and copying the string duplicates the
// characters. The pointer holds only while the string keeps this buffer, so an edit that needs a
// larger one invalidates it.
wchar_t* CString::GetBuffer(int minLength) {
    if (minLength < GetLength())
        minLength = GetLength();
    if (!Reserve(minLength))
        return nullptr;
    // Reserve has just made this string the only owner, so overwriting the count loses nobody's
    // reference.
    GetData()->refs = -1;
    return m_pszData;
}

wchar_t* CString::GetBufferSetLength(int length) {
    if (length < 0)
        length = 0;
    wchar_t* buffer = GetBuffer(length);
    // The new length counts at once, but characters beyond the old text are undefined until the
    // caller writes them.
    if (buffer)
        SetLength(length);
    return buffer;
}

void CString::ReleaseBuffer(int newLength) {
    if (GetData() == NilData())
        return;
    // Reached with a shared buffer only when it is not locked. The length and count are set below,
    // so the string needs its own copy first.
    if (IsShared() && !Reserve(GetLength()))
        return;
    // Read again because Reserve may have replaced the buffer.
    Data* data = GetData();
    // -1, or a length the buffer cannot hold: trust the terminator instead (within the buffer).
    if (newLength < 0 || newLength > data->capacity)
        newLength = static_cast<int>(wcsnlen(m_pszData, static_cast<size_t>(data->capacity)));
    SetLength(newLength);
    // Ends the lock: copies may share this buffer again.
    data->refs = 1;
}

void CString::Preallocate(int length) {
    // Never shortens the text. Appends up to the reserved length then stay in place, as long as no
    // other string comes to share the buffer. A failed allocation goes unreported and changes
    // nothing.
    Reserve(length > GetLength() ? length : GetLength());
}
