// The library's own value types: CString (copy-on-write wide string) and CPoint / CSize / CRect.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "MGeometry.h"
#include "MString.h"

static std::string Narrow(const wchar_t* text) {
    std::string out;
    for (; *text; ++text)
        out += (*text < 0x80) ? static_cast<char>(*text) : '?';
    return out;
}

// GoogleTest finds PrintTo by argument-dependent lookup, which searches the namespace of the
// argument's type. CString is global, so this overload and the three below must stay outside the
// unnamed namespace, where that lookup would not reach them. The length is printed too, because an
// embedded terminator cuts the text short: CString(L"a\0b", 3) shows L"a" with length 3.
void PrintTo(const CString& s, std::ostream* os) {
    *os << "L\"" << Narrow(s.GetString()) << "\" (length " << s.GetLength() << ")";
}

// The sides appear in the order the four-argument constructor takes them, so a printed value can
// be compared directly with a table row. The Measures test also uses this output to label its
// rows.
void PrintTo(const CRect& rc, std::ostream* os) {
    *os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}

void PrintTo(const CPoint& pt, std::ostream* os) {
    *os << "(" << pt.x << ", " << pt.y << ")";
}

// Square brackets and an "x" keep a size distinguishable from a point in a failure message, where
// both are just two numbers.
void PrintTo(const CSize& size, std::ostream* os) {
    *os << "[" << size.cx << " x " << size.cy << "]";
}

namespace {

// ---------------------------------------------------------------------------------------------------------
// CString
// ---------------------------------------------------------------------------------------------------------

// An operation on a string: it gets its own copy of `source` and leaves a text and, where the operation
// returns a number, that number.
struct StringCase {
    // Shown through SCOPED_TRACE when a check fails. It is the only thing that identifies the row,
    // since all rows share the same assertion lines.
    const char* what;
    const wchar_t* source;
    std::function<int(CString&)> run; // result of the operation, or 0 for those returning none
    // Its wcslen is also the expected length, so a row cannot describe a result with an embedded
    // terminator.
    const wchar_t* expectedText;
    // For the GetAt and operator[] rows this is the character's code, for example L'c', and 0
    // where the index lies outside the text.
    int expectedResult;
};

// Lets methods that return a new string fit the table's signature. The result replaces `s`, so the
// caller can check it as the text, and the constant 0 matches expectedResult in those rows. For
// L"abcdef", s.Left(3) is built first and then assigned, leaving L"abc".
int Keep(CString& s, const CString& result) {
    s = result;
    return 0;
}

// Two tests share this table, and each row is run three times: on a fresh string, on a
// copy-constructed one and on an assigned one. A lambda must therefore keep no state between runs
// and touch nothing but the string it is given. A new row is covered by both tests without further
// code.
const std::vector<StringCase>& StringCases() {
    // Built once, on the first call. Rows written as `return s.Trim(), 0` use the comma operator
    // to drop what the method returns and report 0. Replace scans from left to right without
    // overlap: in L"aaa", L"aa" matches at 0 and becomes L"b", the remaining L"a" is too short to
    // match, and the result is L"ba" with a count of 1. The count is of matches, so replacing L'a'
    // by itself in L"aba" still gives 2.
    static const std::vector<StringCase> cases = {
        // Extraction, clamped to the string.
        {"Left inside", L"abcdef", [](CString& s) { return Keep(s, s.Left(3)); }, L"abc", 0},
        {"Left zero", L"abcdef", [](CString& s) { return Keep(s, s.Left(0)); }, L"", 0},
        {"Left negative", L"abcdef", [](CString& s) { return Keep(s, s.Left(-2)); }, L"", 0},
        {"Left beyond", L"abcdef", [](CString& s) { return Keep(s, s.Left(99)); }, L"abcdef", 0},
        {"Right inside", L"abcdef", [](CString& s) { return Keep(s, s.Right(2)); }, L"ef", 0},
        {"Right negative", L"abcdef", [](CString& s) { return Keep(s, s.Right(-1)); }, L"", 0},
        {"Right beyond", L"abcdef", [](CString& s) { return Keep(s, s.Right(7)); }, L"abcdef", 0},
        {"Mid from", L"abcdef", [](CString& s) { return Keep(s, s.Mid(2)); }, L"cdef", 0},
        {"Mid from negative", L"abcdef", [](CString& s) { return Keep(s, s.Mid(-3)); }, L"abcdef", 0},
        {"Mid from the end", L"abcdef", [](CString& s) { return Keep(s, s.Mid(6)); }, L"", 0},
        {"Mid from beyond", L"abcdef", [](CString& s) { return Keep(s, s.Mid(10)); }, L"", 0},
        {"Mid count", L"abcdef", [](CString& s) { return Keep(s, s.Mid(1, 3)); }, L"bcd", 0},
        {"Mid count beyond", L"abcdef", [](CString& s) { return Keep(s, s.Mid(4, 10)); }, L"ef", 0},
        {"Mid negative count", L"abcdef", [](CString& s) { return Keep(s, s.Mid(1, -1)); }, L"", 0},
        {"Mid negative first", L"abcdef", [](CString& s) { return Keep(s, s.Mid(-2, 3)); }, L"abc", 0},
        {"Mid first beyond", L"abcdef", [](CString& s) { return Keep(s, s.Mid(8, 2)); }, L"", 0},
        {"Left of empty", L"", [](CString& s) { return Keep(s, s.Left(5)); }, L"", 0},

        // Searching.
        {"Find char", L"hello world", [](CString& s) { return s.Find(L'o'); }, L"hello world", 4},
        {"Find char from start", L"hello world", [](CString& s) { return s.Find(L'o', 5); }, L"hello world",
         7},
        {"Find char absent", L"hello world", [](CString& s) { return s.Find(L'z'); }, L"hello world", -1},
        {"Find char start negative", L"hello", [](CString& s) { return s.Find(L'h', -1); }, L"hello", -1},
        {"Find char start at end", L"hello", [](CString& s) { return s.Find(L'o', 5); }, L"hello", -1},
        {"Find char start beyond", L"hello", [](CString& s) { return s.Find(L'o', 50); }, L"hello", -1},
        {"Find string", L"hello world", [](CString& s) { return s.Find(L"wor"); }, L"hello world", 6},
        {"Find string from start", L"abcabc", [](CString& s) { return s.Find(L"bc", 2); }, L"abcabc", 4},
        {"Find string absent", L"abcabc", [](CString& s) { return s.Find(L"cb"); }, L"abcabc", -1},
        {"Find string longer", L"abc", [](CString& s) { return s.Find(L"abcd"); }, L"abc", -1},
        {"Find string start beyond", L"abc", [](CString& s) { return s.Find(L"a", 4); }, L"abc", -1},
        {"Find string start negative", L"abc", [](CString& s) { return s.Find(L"a", -1); }, L"abc", -1},
        {"Find empty string", L"abc", [](CString& s) { return s.Find(L"", 2); }, L"abc", 2},
        {"Find null string", L"abc", [](CString& s) { return s.Find(static_cast<const wchar_t*>(nullptr)); },
         L"abc", -1},
        {"ReverseFind", L"a/b/c", [](CString& s) { return s.ReverseFind(L'/'); }, L"a/b/c", 3},
        {"ReverseFind first char", L"abc", [](CString& s) { return s.ReverseFind(L'a'); }, L"abc", 0},
        {"ReverseFind absent", L"abc", [](CString& s) { return s.ReverseFind(L'/'); }, L"abc", -1},
        {"ReverseFind in empty", L"", [](CString& s) { return s.ReverseFind(L'a'); }, L"", -1},

        // Replacing and removing.
        {"Replace char", L"a.b.c", [](CString& s) { return s.Replace(L'.', L'/'); }, L"a/b/c", 2},
        {"Replace char absent", L"abc", [](CString& s) { return s.Replace(L'x', L'y'); }, L"abc", 0},
        {"Replace char by itself", L"aba", [](CString& s) { return s.Replace(L'a', L'a'); }, L"aba", 2},
        {"Replace longer", L"a-b-c", [](CString& s) { return s.Replace(L"-", L"--"); }, L"a--b--c", 2},
        {"Replace shorter", L"xxabxxcdxx", [](CString& s) { return s.Replace(L"xx", L"y"); }, L"yabycdy", 3},
        {"Replace by nothing", L"one two one", [](CString& s) { return s.Replace(L"one", L""); }, L" two ",
         2},
        {"Replace by null", L"abab", [](CString& s) { return s.Replace(L"b", nullptr); }, L"aa", 2},
        {"Replace no overlap", L"aaaa", [](CString& s) { return s.Replace(L"aa", L"b"); }, L"bb", 2},
        {"Replace odd overlap", L"aaa", [](CString& s) { return s.Replace(L"aa", L"b"); }, L"ba", 1},
        {"Replace empty old", L"abc", [](CString& s) { return s.Replace(L"", L"x"); }, L"abc", 0},
        {"Replace null old", L"abc", [](CString& s) { return s.Replace(nullptr, L"x"); }, L"abc", 0},
        {"Replace absent", L"abc", [](CString& s) { return s.Replace(L"zz", L"x"); }, L"abc", 0},
        {"Replace whole", L"abc", [](CString& s) { return s.Replace(L"abc", L"xyz!"); }, L"xyz!", 1},
        {"Replace with own text", L"ab", [](CString& s) { return s.Replace(L"b", s.GetString()); }, L"aab",
         1},
        {"Remove", L"a,b,,c", [](CString& s) { return s.Remove(L','); }, L"abc", 3},
        {"Remove absent", L"abc", [](CString& s) { return s.Remove(L','); }, L"abc", 0},
        {"Remove all", L"xxx", [](CString& s) { return s.Remove(L'x'); }, L"", 3},

        // Inserting and deleting; both return the new length.
        {"Insert char", L"ac", [](CString& s) { return s.Insert(1, L'b'); }, L"abc", 3},
        {"Insert string", L"ad", [](CString& s) { return s.Insert(1, L"bc"); }, L"abcd", 4},
        {"Insert at end", L"ab", [](CString& s) { return s.Insert(2, L"cd"); }, L"abcd", 4},
        {"Insert beyond end", L"ab", [](CString& s) { return s.Insert(9, L"c"); }, L"abc", 3},
        {"Insert negative", L"bc", [](CString& s) { return s.Insert(-4, L"a"); }, L"abc", 3},
        {"Insert into empty", L"", [](CString& s) { return s.Insert(0, L"x"); }, L"x", 1},
        {"Insert own text", L"ab", [](CString& s) { return s.Insert(1, s.GetString()); }, L"aabb", 4},
        {"Delete one", L"abc", [](CString& s) { return s.Delete(1); }, L"ac", 2},
        {"Delete count", L"abcdef", [](CString& s) { return s.Delete(1, 3); }, L"aef", 3},
        {"Delete beyond end", L"abcdef", [](CString& s) { return s.Delete(4, 10); }, L"abcd", 4},
        {"Delete at end", L"abc", [](CString& s) { return s.Delete(3, 1); }, L"abc", 3},
        {"Delete negative index", L"abc", [](CString& s) { return s.Delete(-1, 1); }, L"bc", 2},
        {"Delete zero count", L"abc", [](CString& s) { return s.Delete(0, 0); }, L"abc", 3},
        {"Truncate", L"abcdef", [](CString& s) { return s.Truncate(2), 0; }, L"ab", 0},

        // Trimming.
        {"Trim white space", L" \t\r\n ab c \t\n", [](CString& s) { return s.Trim(), 0; }, L"ab c", 0},
        {"Trim all white", L"  \t ", [](CString& s) { return s.Trim(), 0; }, L"", 0},
        {"TrimLeft white", L"  ab  ", [](CString& s) { return s.TrimLeft(), 0; }, L"ab  ", 0},
        {"TrimRight white", L"  ab  ", [](CString& s) { return s.TrimRight(), 0; }, L"  ab", 0},
        {"Trim char", L"xxabxx", [](CString& s) { return s.Trim(L'x'), 0; }, L"ab", 0},
        {"TrimLeft char", L"xxabxx", [](CString& s) { return s.TrimLeft(L'x'), 0; }, L"abxx", 0},
        {"TrimRight char", L"xxabxx", [](CString& s) { return s.TrimRight(L'x'), 0; }, L"xxab", 0},
        {"Trim set", L"-=ab=c-=", [](CString& s) { return s.Trim(L"=-"), 0; }, L"ab=c", 0},
        {"TrimLeft set", L"-=ab=-", [](CString& s) { return s.TrimLeft(L"=-"), 0; }, L"ab=-", 0},
        {"TrimRight set", L"-=ab=-", [](CString& s) { return s.TrimRight(L"=-"), 0; }, L"-=ab", 0},
        {"Trim empty set", L" ab ", [](CString& s) { return s.Trim(L""), 0; }, L" ab ", 0},
        {"Trim own text as set", L"abcba", [](CString& s) { return s.Trim(s.GetString() + 3), 0; }, L"c", 0},
        {"Trim keeps inner space", L"a  b", [](CString& s) { return s.Trim(), 0; }, L"a  b", 0},

        // Case and order.
        {"MakeLower", L"MiXeD 123", [](CString& s) { return s.MakeLower(), 0; }, L"mixed 123", 0},
        {"MakeUpper", L"MiXeD 123", [](CString& s) { return s.MakeUpper(), 0; }, L"MIXED 123", 0},
        {"MakeUpper beyond ASCII", L"\u00e9\u00e0", [](CString& s) { return s.MakeUpper(), 0; },
         L"\u00c9\u00c0", 0},
        {"MakeReverse odd", L"abc", [](CString& s) { return s.MakeReverse(), 0; }, L"cba", 0},
        {"MakeReverse even", L"abcd", [](CString& s) { return s.MakeReverse(), 0; }, L"dcba", 0},
        {"Chained changes", L"  Ab ", [](CString& s) { return s.Trim().MakeUpper().MakeReverse(), 0; }, L"BA",
         0},

        // Single characters.
        {"GetAt", L"abc", [](CString& s) { return static_cast<int>(s.GetAt(2)); }, L"abc", L'c'},
        {"GetAt outside", L"abc", [](CString& s) { return static_cast<int>(s.GetAt(3)); }, L"abc", 0},
        {"GetAt negative", L"abc", [](CString& s) { return static_cast<int>(s.GetAt(-1)); }, L"abc", 0},
        {"operator[]", L"abc", [](CString& s) { return static_cast<int>(s[1]); }, L"abc", L'b'},
        {"SetAt", L"abc", [](CString& s) { return s.SetAt(1, L'X'), 0; }, L"aXc", 0},
        {"SetAt outside", L"abc", [](CString& s) { return s.SetAt(3, L'X'), 0; }, L"abc", 0},

        // Assignment and appending, including from the string's own characters.
        {"Append self", L"ab", [](CString& s) { return s += s, 0; }, L"abab", 0},
        {"Append own tail", L"abc", [](CString& s) { return s += s.GetString() + 1, 0; }, L"abcbc", 0},
        {"Assign own tail", L"abcd", [](CString& s) { return s = s.GetString() + 2, 0; }, L"cd", 0},
        {"Append char", L"ab", [](CString& s) { return s += L'c', 0; }, L"abc", 0},
        {"Append null", L"ab", [](CString& s) { return s += static_cast<const wchar_t*>(nullptr), 0; }, L"ab",
         0},
        {"Append counted", L"ab", [](CString& s) { return s.Append(L"cdef", 2), 0; }, L"abcd", 0},
        {"Assign char", L"ab", [](CString& s) { return s = L'z', 0; }, L"z", 0},
        {"Empty", L"ab", [](CString& s) { return s.Empty(), 0; }, L"", 0},
    };
    // Some rows pass a pointer into the string's own buffer, so the operation must not lose its
    // argument while it changes the text. In "Trim own text as set", GetString() + 3 of L"abcba"
    // is the set L"ba"; trimming those characters from both ends leaves L"c".
    return cases;
}

TEST(ValueTypes_CString, Operations) {
    for (const StringCase& c : StringCases()) {
        SCOPED_TRACE(c.what);
        // Each row starts from a new string, so a failure in one row cannot carry over into the
        // next.
        CString s(c.source);
        // The operation runs here, and the two checks after it look at what it left behind, so
        // they must follow it.
        EXPECT_EQ(c.run(s), c.expectedResult);
        EXPECT_STREQ(s.GetString(), c.expectedText);
        // The stored length is checked separately from the characters. After Delete(1, 3) on
        // L"abcdef" the text is L"aef" and the length must be 3; an operation that moved the
        // characters but kept the old length would pass the text check and fail here.
        EXPECT_EQ(s.GetLength(), static_cast<int>(wcslen(c.expectedText)));
    }
}

// Every operation above, done on a copy, must leave the string it was copied from alone.
TEST(ValueTypes_CString, CopyOnWriteLeavesTheSourceUnchanged) {
    for (const StringCase& c : StringCases()) {
        SCOPED_TRACE(c.what);
        const CString source(c.source);
        // Remembered before any copy exists. Comparing it after the operation shows that the
        // source kept its own buffer, and not just equal text in a new one.
        const wchar_t* sourceChars = source.GetString();
        CString copy(source);
        // The result is ignored because the Operations test already checks it. Only the effect on
        // `source` matters here.
        c.run(copy);
        // c.source is the literal from the table, not memory owned by a CString, so it stays a
        // reliable reference even if the shared buffer is written to.
        EXPECT_STREQ(source.GetString(), c.source);
        EXPECT_EQ(source.GetString(), sourceChars);

        // The same check again, with the sharing set up by the assignment operator instead of the
        // copy constructor.
        CString assigned;
        assigned = source;
        c.run(assigned);
        EXPECT_STREQ(source.GetString(), c.source);
    }
}

TEST(ValueTypes_CString, CopiesShareTheBufferUntilOneWrites) {
    CString a(L"shared text");
    CString b(a);
    CString c;
    c = b;
    // EXPECT_EQ on two wchar_t pointers compares addresses, while EXPECT_STREQ compares
    // characters. Equal addresses are the proof that the copies share one buffer.
    EXPECT_EQ(a.GetString(), b.GetString());
    EXPECT_EQ(a.GetString(), c.GetString());

    // Three strings share the buffer at this point. The write has to move `b` to a buffer of its
    // own first, and `a` and `c` must go on sharing the old one, which the address checks below
    // confirm.
    b.SetAt(0, L'S');
    EXPECT_STREQ(a.GetString(), L"shared text");
    EXPECT_STREQ(b.GetString(), L"Shared text");
    EXPECT_STREQ(c.GetString(), L"shared text");
    EXPECT_NE(a.GetString(), b.GetString());
    EXPECT_EQ(a.GetString(), c.GetString());
}

TEST(ValueTypes_CString, Construction) {
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_STREQ(CString().GetString(), L"");
    // The casts choose between the wide and the narrow constructor, since a bare nullptr fits both
    // pointer types. A null pointer yields an empty string.
    EXPECT_TRUE(CString(static_cast<const wchar_t*>(nullptr)).IsEmpty());
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
    // The character comes first and the repeat count second. A count of zero or below gives an
    // empty string.
    EXPECT_STREQ(CString(L'x', 4).GetString(), L"xxxx");
    EXPECT_TRUE(CString(L'x', 0).IsEmpty());
    EXPECT_TRUE(CString(L'x', -3).IsEmpty());
    EXPECT_STREQ(CString(L"abcdef", 3).GetString(), L"abc");
    EXPECT_TRUE(CString(L"abc", -1).IsEmpty());
    // A null pointer outweighs the count: the result is empty, although five characters were
    // announced.
    EXPECT_TRUE(CString(nullptr, 5).IsEmpty());

    // A counted string keeps an embedded L'\0'.
    CString embedded(L"a\0b", 3);
    // The length comes from the count and not from a search for the terminator, which would give
    // 1. GetAt(2) then reaches the character behind the embedded terminator.
    EXPECT_EQ(embedded.GetLength(), 3);
    EXPECT_EQ(embedded.GetAt(2), L'b');
}

TEST(ValueTypes_CString, NarrowStringsUseTheAnsiCodePage) {
    EXPECT_STREQ(CString("plain ascii").GetString(), L"plain ascii");
    EXPECT_TRUE(CString("").IsEmpty());

    // Bytes above 0x7F stand for different characters under different code pages, so the expected
    // text is computed at run time instead of being written as a literal. The space after \xe9
    // also ends that escape; a hexadecimal digit there would be read as part of it.
    const char* accented = "caf\xe9 \xc4";
    wchar_t expected[16] = {};
    // The -1 makes the call read up to the terminator and write one as well. It returns 0 on
    // failure, and the test stops then, because the comparisons below would have no valid text to
    // compare with.
    ASSERT_GT(MultiByteToWideChar(CP_ACP, 0, accented, -1, expected, 16), 0);
    CString converted(accented);
    EXPECT_STREQ(converted.GetString(), expected);
    EXPECT_EQ(converted.GetLength(), static_cast<int>(wcslen(expected)));

    CString assigned(L"old");
    assigned = "new";
    EXPECT_STREQ(assigned.GetString(), L"new");
}

TEST(ValueTypes_CString, MoveLeavesTheSourceEmpty) {
    CString a(L"moved");
    // Kept to show that the move hands over the buffer itself: `b` must have this same address
    // afterwards.
    const wchar_t* chars = a.GetString();
    // The cast to an rvalue reference does what std::move does, and selects the move constructor.
    CString b(static_cast<CString&&>(a));
    EXPECT_EQ(b.GetString(), chars);
    // An emptied source is a promise of this class. Standard library types in general promise only
    // a valid but unspecified state, so code that relies on the empty source depends on this
    // check.
    EXPECT_TRUE(a.IsEmpty());
    CString c(L"old");
    // Move assignment onto a string that already holds text: the old text gives way and the source
    // is again left empty.
    c = static_cast<CString&&>(b);
    EXPECT_STREQ(c.GetString(), L"moved");
    EXPECT_TRUE(b.IsEmpty());
    // A string that was moved from must still accept a new value.
    a = L"usable again";
    EXPECT_STREQ(a.GetString(), L"usable again");
}

TEST(ValueTypes_CString, Concatenation) {
    // The operands are const, so each operator+ has to build a new string and leave its arguments
    // alone.
    const CString ab(L"ab");
    const CString cd(L"cd");
    const wchar_t* xy = L"xy";
    struct Case {
        const char* what;
        // The sums are evaluated while the array is initialised, before the loop starts. The check
        // of `ab` after the loop therefore covers each of the concatenations.
        CString result;
        const wchar_t* expected;
    } cases[] = {
        {"CString + CString", ab + cd, L"abcd"},
        {"CString + const wchar_t*", ab + xy, L"abxy"},
        {"const wchar_t* + CString", xy + ab, L"xyab"},
        {"CString + wchar_t", ab + L'!', L"ab!"},
        {"wchar_t + CString", L'!' + ab, L"!ab"},
        {"CString + null", ab + static_cast<const wchar_t*>(nullptr), L"ab"},
        {"empty + empty", CString() + CString(), L""},
        {"chain", ab + L"-" + cd + L'.' + ab, L"ab-cd.ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(c.result.GetString(), c.expected);
    }
    EXPECT_STREQ(ab.GetString(), L"ab");

    // Grows a string by one character at a time, so the text has to survive each time the buffer
    // is enlarged. The last index is 1999, and 1999 % 26 is 23, so the last character is L'x'.
    CString grown;
    for (int i = 0; i < 2000; ++i)
        grown += L'a' + i % 26;
    EXPECT_EQ(grown.GetLength(), 2000);
    EXPECT_EQ(grown.GetAt(1999), L'a' + 1999 % 26);
}

// Reduces a comparison result to -1, 0 or 1, so that the tables rely on its sign and not on its
// size. For 7 it computes 1 - 0 = 1, for -7 it computes 0 - 1 = -1, and for 0 it gives 0.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(ValueTypes_CString, Comparison) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        int compare;       // sign of Compare
        int compareNoCase; // sign of CompareNoCase
    } cases[] = {
        {L"abc", L"abc", 0, 0},  {L"abc", L"abd", -1, -1},   {L"abd", L"abc", 1, 1}, {L"ab", L"abc", -1, -1},
        {L"abc", L"ab", 1, 1},   {L"", L"", 0, 0},           {L"", L"a", -1, -1},    {L"ABC", L"abc", -1, 0},
        {L"abc", L"ABD", 1, -1}, {L"Zeta", L"alpha", -1, 1},
    };
    // In the row L"abc" and L"ABD", Compare is positive because L'a' (0x61) lies above L'A'
    // (0x41), while CompareNoCase is negative because c comes before d. In L"ABC" and L"abc" only
    // the case-insensitive result is 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.a) + " vs " + Narrow(c.b));
        const CString a(c.a);
        const CString b(c.b);
        EXPECT_EQ(Sign(a.Compare(c.b)), c.compare);
        EXPECT_EQ(Sign(a.CompareNoCase(c.b)), c.compareNoCase);
        // From here on each operator is derived from the `compare` column, so the operators must
        // agree with the case-sensitive Compare. Each one is tried in three forms: two strings, a
        // string with a pointer, and a pointer with a string.
        EXPECT_EQ(a == b, c.compare == 0);
        EXPECT_EQ(a == c.b, c.compare == 0);
        EXPECT_EQ(c.a == b, c.compare == 0);
        EXPECT_EQ(a != b, c.compare != 0);
        EXPECT_EQ(a != c.b, c.compare != 0);
        EXPECT_EQ(c.a != b, c.compare != 0);
        EXPECT_EQ(a < b, c.compare < 0);
        EXPECT_EQ(a < c.b, c.compare < 0);
        EXPECT_EQ(c.a < b, c.compare < 0);
        EXPECT_EQ(a > b, c.compare > 0);
        EXPECT_EQ(a > c.b, c.compare > 0);
        EXPECT_EQ(c.a > b, c.compare > 0);
    }
    // A null pointer compares like an empty string: equal to an empty CString and less than L"a".
    EXPECT_EQ(CString().Compare(nullptr), 0);
    EXPECT_GT(CString(L"a").Compare(nullptr), 0);
}

TEST(ValueTypes_CString, OrdersAMap) {
    // std::map orders its keys with std::less, which uses operator<. That operator must compare
    // text; an order by buffer address would treat two separately built L"alpha" keys as
    // different.
    std::map<CString, int> byName;
    byName[CString(L"beta")] = 2;
    byName[CString(L"alpha")] = 1;
    byName[CString(L"gamma")] = 3;
    // The key is already present, so this replaces the value 1 by 10 and the map stays at three
    // entries.
    byName[CString(L"alpha")] = 10;
    ASSERT_EQ(byName.size(), 3u);
    EXPECT_STREQ(byName.begin()->first.GetString(), L"alpha");
    EXPECT_EQ(byName.begin()->second, 10);
    EXPECT_EQ(byName.count(CString(L"gamma")), 1u);
}

TEST(ValueTypes_CString, FormatTakesWideStringsForPercentS) {
    CString s;
    s.Format(L"%s%d%s", L"left", 42, L"right");
    EXPECT_STREQ(s.GetString(), L"left42right");

    const CString name(L"name");
    // A variadic call applies no conversion to const wchar_t*, so the pointer is requested with
    // GetString(). Both %s and %ls take wide text here. The number formats give: %5.2f pads 3.14
    // to five characters as " 3.14", 255 in %x is "ff", and %-3d puts 7 on the left with two
    // spaces after it.
    s.Format(L"[%s|%c|%ls|%5.2f|%x|%-3d|%%]", name.GetString(), L'W', L"ls", 3.14159, 255, 7);
    EXPECT_STREQ(s.GetString(), L"[name|W|ls| 3.14|ff|7  |%]");

    // An empty format is a valid one and empties the string, whereas the null format below leaves
    // the existing text in place.
    s.Format(L"");
    EXPECT_TRUE(s.IsEmpty());

    s = L"kept";
    s.Format(nullptr);
    EXPECT_STREQ(s.GetString(), L"kept");
}

TEST(ValueTypes_CString, FormatHasNoLengthLimit) {
    const CString chunk(L'x', 3000);
    CString s;
    // The result has 3000 characters from the chunk plus L"1:" and L":2", which makes 3004.
    // Checking both ends and the middle shows that nothing was cut off or displaced.
    s.Format(L"%d:%s:%d", 1, chunk.GetString(), 2);
    EXPECT_EQ(s.GetLength(), 3004);
    // One side is a CString, so this goes through its operator== and compares text, unlike the
    // pointer comparisons elsewhere in these tests.
    EXPECT_EQ(s.Left(2), L"1:");
    EXPECT_EQ(s.Right(2), L":2");
    EXPECT_EQ(s.Mid(2, 3000), chunk);

    // The size comes from the width in the format and not from the argument: a one-digit number
    // needs 1499 spaces in front of it and lands at index 1499. Adding up the lengths of the
    // arguments would not predict this.
    s.Format(L"%1500d", 7);
    EXPECT_EQ(s.GetLength(), 1500);
    EXPECT_EQ(s.GetAt(1499), L'7');
}

TEST(ValueTypes_CString, AppendFormatAndFormattingOwnText) {
    CString s(L"count");
    s.AppendFormat(L"=%d", 5);
    s.AppendFormat(L", %s", L"done");
    EXPECT_STREQ(s.GetString(), L"count=5, done");

    // The old characters must stay readable until the new text is complete. Writing the result
    // straight over them would destroy the argument while it is being read.
    s.Format(L"<%s>", s.GetString()); // the argument is the string's own buffer
    EXPECT_STREQ(s.GetString(), L"<count=5, done>");
    // Appending the string to itself doubles it from 15 to 30 characters. The argument must stay
    // valid even when the append needs a larger buffer.
    s.AppendFormat(L"%s", s.GetString());
    EXPECT_STREQ(s.GetString(), L"<count=5, done><count=5, done>");

    // AppendFormat is not in the table of operations, so its copy-on-write behaviour is checked
    // here: the copy shares the buffer until the append.
    CString copy(s);
    copy.AppendFormat(L"!");
    EXPECT_STREQ(s.GetString(), L"<count=5, done><count=5, done>");
}

TEST(ValueTypes_CString, GetBufferAndReleaseBuffer) {
    CString s;
    // The argument is a minimum number of characters. L"hello" needs five of the ten and its
    // terminator.
    wchar_t* buffer = s.GetBuffer(10);
    ASSERT_NE(buffer, nullptr);
    wcscpy(buffer, L"hello");
    // Without an argument the length is measured up to the terminator that wcscpy wrote. Until
    // this call the string has no way to know how much was written through the pointer.
    s.ReleaseBuffer();
    EXPECT_STREQ(s.GetString(), L"hello");
    EXPECT_EQ(s.GetLength(), 5);

    buffer = s.GetBuffer();
    buffer[0] = L'J';
    // An explicit length cuts the text there and terminates it: L"Jello" becomes L"Jel".
    s.ReleaseBuffer(3);
    EXPECT_STREQ(s.GetString(), L"Jel");
    EXPECT_EQ(s.GetLength(), 3);

    // Unlike GetBuffer, this sets the length at once, as the next check shows, before the new
    // characters are written.
    buffer = s.GetBufferSetLength(4);
    EXPECT_EQ(s.GetLength(), 4);
    // wmemcpy writes no terminator. The ReleaseBuffer() that follows measures the text, so it
    // depends on the terminator that GetBufferSetLength has put behind the fourth character.
    wmemcpy(buffer, L"abcd", 4);
    s.ReleaseBuffer();
    EXPECT_STREQ(s.GetString(), L"abcd");

    // A minimum below the length keeps the whole text.
    buffer = s.GetBuffer(1);
    EXPECT_STREQ(buffer, L"abcd");
    s.ReleaseBuffer();
    EXPECT_STREQ(s.GetString(), L"abcd");

    // A length beyond the buffer is clamped to it.
    buffer = s.GetBuffer(6);
    // The terminator is overwritten on purpose, so ReleaseBuffer cannot rely on finding one and
    // has to write its own.
    wmemset(buffer, L'z', 7); // six characters and the terminator's place
    s.ReleaseBuffer(100);
    // Only a lower bound can be checked, because the buffer may have room for more than the six
    // characters asked for, and the clamp is to the real size.
    EXPECT_GE(s.GetLength(), 6);
    // The stored length and the measured one agree only if the string is terminated exactly at its
    // new length.
    EXPECT_EQ(s.GetLength(), static_cast<int>(wcslen(s.GetString())));
}

TEST(ValueTypes_CString, GetBufferOfASharedStringWritesOnlyThisOne) {
    const CString source(L"original");
    CString s(source);
    // The returned pointer is writable and the string cannot observe writes made through it. A
    // shared buffer must therefore be separated now, before any write, and not at ReleaseBuffer.
    wchar_t* buffer = s.GetBuffer();
    EXPECT_NE(buffer, source.GetString());
    buffer[0] = L'O';
    s.ReleaseBuffer();
    EXPECT_STREQ(source.GetString(), L"original");
    EXPECT_STREQ(s.GetString(), L"Original");
}

TEST(ValueTypes_CString, CopyTakenWhileTheBufferIsOutHasItsOwnCharacters) {
    CString s(L"abc");
    // From here until ReleaseBuffer the caller may write at any moment. A copy that shared the
    // buffer in this time would change along with it, so both ways of copying must duplicate the
    // characters.
    wchar_t* buffer = s.GetBuffer();
    CString copy(s);
    CString assigned;
    assigned = s;
    // Written after the copies were made: `s` alone may show the change, and both copies must
    // still read L"abc".
    buffer[0] = L'X';
    s.ReleaseBuffer();
    EXPECT_STREQ(s.GetString(), L"Xbc");
    EXPECT_STREQ(copy.GetString(), L"abc");
    EXPECT_STREQ(assigned.GetString(), L"abc");

    // After ReleaseBuffer copies share again.
    CString later(s);
    // Equal addresses show that sharing is only suspended while the buffer is out and does not
    // stay switched off for this string.
    EXPECT_EQ(later.GetString(), s.GetString());
}

TEST(ValueTypes_CString, ConvertsToAPointerForWin32) {
    const CString s(L"text");
    // The implicit conversion returns the string's own buffer without copying, so the pointer is
    // usable only as long as that buffer lives and is not changed.
    const wchar_t* p = s;
    LPCWSTR q = s;
    EXPECT_EQ(p, s.GetString());
    EXPECT_EQ(q, s.GetString());
    EXPECT_EQ(lstrlenW(s), 4);
}

// The shared count is changed from several threads at once; when every copy is gone the string must own
// its buffer alone again (GetBuffer then hands out the same characters instead of copying them).
TEST(ValueTypes_CString, CopiesOnManyThreadsKeepTheCountExact) {
    CString shared(L"shared between threads");
    // The address before the threads start. It serves as the test for sole ownership at the end.
    const wchar_t* chars = shared.GetString();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Captured by reference, so the threads copy from one and the same object. That requires
        // `shared` to outlive them and to stay unmodified until they are joined.
        threads.emplace_back([&shared] {
            for (int i = 0; i < 50000; ++i) {
                // Each pass takes two more references to the buffer, one by construction and one
                // by assignment, and drops both at the end of the scope. Four threads with 50000
                // passes each make 400000 increments and as many decrements, which have to balance
                // exactly.
                CString copy(shared);
                CString other;
                other = copy;
            }
        });
    }
    // The threads must have finished before GetBuffer is called, because it may change the string
    // they are copying from.
    for (std::thread& thread : threads)
        thread.join();
    // If a decrement had been lost, the count would still say "shared" and GetBuffer would return
    // a new buffer at another address.
    EXPECT_EQ(shared.GetBuffer(), chars);
    shared.ReleaseBuffer();
    EXPECT_STREQ(shared.GetString(), L"shared between threads");
}

// ---------------------------------------------------------------------------------------------------------
// CPoint, CSize
// ---------------------------------------------------------------------------------------------------------

TEST(ValueTypes_CPoint, Arithmetic) {
    CPoint pt(3, 4);
    // The operand types determine the result type: a point plus a size is a point, the difference
    // of two points is a size, and a point plus a rectangle is the rectangle moved by that point.
    EXPECT_EQ(pt + CSize(1, 2), CPoint(4, 6));
    EXPECT_EQ(pt - CSize(1, 2), CPoint(2, 2));
    EXPECT_EQ(pt + CPoint(10, 20), CPoint(13, 24));
    EXPECT_EQ(pt - CPoint(1, 1), CSize(2, 3));
    EXPECT_EQ(-pt, CPoint(-3, -4));
    EXPECT_TRUE(pt != CPoint(3, 5));
    EXPECT_EQ(pt + CRect(0, 0, 2, 2), CRect(3, 4, 5, 6));

    // The steps from here on build on each other: (3, 4) becomes (4, 5), then (0, 0), then (-2,
    // 7), and SetPoint finally replaces it with (9, 8). Changing one step shifts the values
    // expected after it.
    pt += CSize(1, 1);
    EXPECT_EQ(pt, CPoint(4, 5));
    pt -= CPoint(4, 5);
    EXPECT_EQ(pt, CPoint(0, 0));
    pt.Offset(-2, 7);
    EXPECT_EQ(pt, CPoint(-2, 7));
    pt.SetPoint(9, 8);
    EXPECT_EQ(pt, CPoint(9, 8));
    EXPECT_EQ(CPoint(), CPoint(0, 0));
    // MAKELPARAM stores -5 in the low word as 0xFFFB. The constructor has to read each word as a
    // signed 16-bit number to get -5 back; read as unsigned it would be 65531.
    EXPECT_EQ(CPoint(static_cast<LPARAM>(MAKELPARAM(-5, 12))), CPoint(-5, 12)); // as in mouse messages
}

TEST(ValueTypes_CSize, Arithmetic) {
    CSize size(10, 20);
    EXPECT_EQ(size + CSize(1, 2), CSize(11, 22));
    EXPECT_EQ(size - CSize(1, 2), CSize(9, 18));
    EXPECT_EQ(-size, CSize(-10, -20));
    // Adding a point to a size gives a point, here (10 + 1, 20 + 1).
    EXPECT_EQ(size + CPoint(1, 1), CPoint(11, 21));
    EXPECT_TRUE(size != CSize(10, 21));
    size.SetSize(3, 4);
    EXPECT_EQ(size, CSize(3, 4));
    size += CSize(1, 1);
    EXPECT_EQ(size, CSize(4, 5));
    EXPECT_EQ(CSize(), CSize(0, 0));
}

// ---------------------------------------------------------------------------------------------------------
// CRect
// ---------------------------------------------------------------------------------------------------------

TEST(ValueTypes_CRect, IntersectionAndUnion) {
    struct Case {
        const char* what;
        CRect a, b;
        // All zeros when the rectangles share no area. For "touching side" the larger left and the
        // smaller right are both 10, so the width is 0 and the result is the zero rectangle, not
        // (10, 0, 10, 10).
        CRect intersection;
        BOOL intersects;
        // The smallest rectangle around both, including any gap between them: (0, 0, 10, 10) and
        // (20, 20, 30, 30) give (0, 0, 30, 30).
        CRect unionRect;
        BOOL unionNonEmpty;
    } cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, TRUE, {0, 0, 15, 15}, TRUE},
        {"contained", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, TRUE, {0, 0, 10, 10}, TRUE},
        {"disjoint", {0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 0, 0}, FALSE, {0, 0, 30, 30}, TRUE},
        {"touching side", {0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, FALSE, {0, 0, 20, 10}, TRUE},
        {"touching corner", {0, 0, 10, 10}, {10, 10, 20, 20}, {0, 0, 0, 0}, FALSE, {0, 0, 20, 20}, TRUE},
        {"one pixel overlap", {0, 0, 10, 10}, {9, 9, 20, 20}, {9, 9, 10, 10}, TRUE, {0, 0, 20, 20}, TRUE},
        {"identical", {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, TRUE, {1, 2, 3, 4}, TRUE},
        {"negative", {-10, -10, 0, 0}, {-5, -20, 5, -5}, {-5, -10, 0, -5}, TRUE, {-10, -20, 5, 0}, TRUE},
        // An empty rectangle takes no part in a union.
        {"empty b", {0, 0, 10, 10}, {50, 50, 50, 60}, {0, 0, 0, 0}, FALSE, {0, 0, 10, 10}, TRUE},
        {"inverted a", {40, 40, 30, 50}, {0, 0, 10, 10}, {0, 0, 0, 0}, FALSE, {0, 0, 10, 10}, TRUE},
        {"null and non-empty", {0, 0, 0, 0}, {5, 5, 8, 9}, {0, 0, 0, 0}, FALSE, {5, 5, 8, 9}, TRUE},
        {"both empty", {1, 1, 1, 5}, {3, 3, 7, 3}, {0, 0, 0, 0}, FALSE, {0, 0, 0, 0}, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from a value that no row expects, so a call that fails to write its result is
        // noticed. This matters most in the rows where the answer is the zero rectangle.
        CRect result(99, 99, 99, 99);
        EXPECT_EQ(result.IntersectRect(&c.a, &c.b), c.intersects);
        EXPECT_EQ(result, c.intersection);
        // Both orders are tried, since neither the intersection nor the union may depend on which
        // rectangle comes first.
        EXPECT_EQ(c.a & c.b, c.intersection);
        EXPECT_EQ(c.b & c.a, c.intersection);

        result.SetRect(99, 99, 99, 99);
        EXPECT_EQ(result.UnionRect(&c.a, &c.b) != FALSE, c.unionNonEmpty != FALSE);
        EXPECT_EQ(result, c.unionRect);
        EXPECT_EQ(c.a | c.b, c.unionRect);
        EXPECT_EQ(c.b | c.a, c.unionRect);

        // The result may be one of the arguments.
        CRect inPlace = c.a;
        inPlace &= c.b;
        EXPECT_EQ(inPlace, c.intersection);
        inPlace = c.a;
        inPlace |= c.b;
        EXPECT_EQ(inPlace, c.unionRect);
        inPlace = c.b;
        // Here the destination is also the second source, so its coordinates must be read before
        // they are overwritten.
        inPlace.IntersectRect(&c.a, &inPlace);
        EXPECT_EQ(inPlace, c.intersection);
    }
}

TEST(ValueTypes_CRect, Subtraction) {
    struct Case {
        const char* what;
        CRect a, b;
        CRect expected;
    } cases[] = {
        {"cuts the right side", {0, 0, 10, 10}, {5, -1, 11, 11}, {0, 0, 5, 10}},
        {"cuts the top", {0, 0, 10, 10}, {-5, -5, 15, 3}, {0, 3, 10, 10}},
        {"hole in the middle leaves it", {0, 0, 10, 10}, {2, 2, 8, 8}, {0, 0, 10, 10}},
        {"partial side leaves it", {0, 0, 10, 10}, {5, 2, 12, 8}, {0, 0, 10, 10}},
        {"disjoint leaves it", {0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 10, 10}},
    };
    // The result has to be a single rectangle, so a part is cut off only where `b` spans the full
    // width or height of `a`. In the first row `b` covers y from -1 to 11 and thus all of 0 to 10,
    // so the part from x = 5 goes and (0, 0, 5, 10) remains. A hole or a partial notch leaves `a`
    // as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRect result;
        EXPECT_TRUE(result.SubtractRect(&c.a, &c.b));
        EXPECT_EQ(result, c.expected);
    }
    CRect result(1, 1, 1, 1);
    // The temporaries convert to rectangle pointers by themselves and live until the end of the
    // statement, so no & is needed as in the loop above.
    EXPECT_FALSE(result.SubtractRect(CRect(0, 0, 10, 10), CRect(-1, -1, 11, 11))); // nothing left
    EXPECT_TRUE(result.IsRectEmpty());
}

TEST(ValueTypes_CRect, PtInRectExcludesRightAndBottom) {
    // Inside are x from 10 to 29 and y from 20 to 39. Rectangles that share an edge thus never
    // both contain the same point.
    const CRect rc(10, 20, 30, 40);
    struct Case {
        CPoint pt;
        BOOL inside;
    } cases[] = {
        {{10, 20}, TRUE},  {{29, 39}, TRUE}, {{20, 30}, TRUE},  {{30, 20}, FALSE}, {{10, 40}, FALSE},
        {{30, 40}, FALSE}, {{9, 25}, FALSE}, {{15, 19}, FALSE}, {{29, 20}, TRUE},  {{10, 39}, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.pt));
        // BOOL is an int in which any nonzero value means true, so both sides are reduced to bool
        // before they are compared.
        EXPECT_EQ(rc.PtInRect(c.pt) != FALSE, c.inside != FALSE);
    }
    // With left and right both 0, no x can be at least 0 and less than 0, so a rectangle without
    // width contains no point.
    EXPECT_FALSE(CRect(0, 0, 0, 10).PtInRect(CPoint(0, 5)));
    EXPECT_FALSE(CRect(10, 10, 0, 0).PtInRect(CPoint(5, 5))); // not normalised: nothing is inside
}

// A plain RECT, to exercise the methods that take one. Its four values differ so that mixed-up
// sides show: inflating (10, 10, 20, 20) by it gives (10 - 1, 10 - 2, 20 + 3, 20 + 4). At
// namespace scope the lambdas can use it without a capture.
const RECT kSides = {1, 2, 3, 4};

TEST(ValueTypes_CRect, Transformations) {
    struct Case {
        const char* what;
        CRect start;
        // Changes the rectangle in place; the operators that return a new one assign it back to
        // `r`.
        std::function<void(CRect&)> change;
        // Coordinates are expected as computed, with no clamping or reordering. Deflating (0, 0,
        // 4, 4) by 3 gives 0 + 3 = 3 and 4 - 3 = 1, the inverted (3, 3, 1, 1). Only the
        // NormalizeRect rows swap sides. The MoveTo rows keep the size: moving 10..15 to x = -5
        // gives -5..0.
        CRect expected;
    } cases[] = {
        {"Inflate n", {10, 10, 20, 20}, [](CRect& r) { r.InflateRect(2); }, {8, 8, 22, 22}},
        {"Inflate x y", {10, 10, 20, 20}, [](CRect& r) { r.InflateRect(1, 3); }, {9, 7, 21, 23}},
        {"Inflate size", {10, 10, 20, 20}, [](CRect& r) { r.InflateRect(CSize(4, 5)); }, {6, 5, 24, 25}},
        {"Inflate sides", {10, 10, 20, 20}, [](CRect& r) { r.InflateRect(1, 2, 3, 4); }, {9, 8, 23, 24}},
        {"Inflate rect", {10, 10, 20, 20}, [](CRect& r) { r.InflateRect(&kSides); }, {9, 8, 23, 24}},
        {"Inflate negative", {10, 10, 20, 20}, [](CRect& r) { r.InflateRect(-2, -3); }, {12, 13, 18, 17}},
        {"Deflate n", {10, 10, 20, 20}, [](CRect& r) { r.DeflateRect(2); }, {12, 12, 18, 18}},
        {"Deflate x y", {10, 10, 20, 20}, [](CRect& r) { r.DeflateRect(1, 3); }, {11, 13, 19, 17}},
        {"Deflate size", {10, 10, 20, 20}, [](CRect& r) { r.DeflateRect(CSize(4, 5)); }, {14, 15, 16, 15}},
        {"Deflate sides", {10, 10, 20, 20}, [](CRect& r) { r.DeflateRect(1, 2, 3, 4); }, {11, 12, 17, 16}},
        {"Deflate rect", {10, 10, 20, 20}, [](CRect& r) { r.DeflateRect(&kSides); }, {11, 12, 17, 16}},
        {"Deflate past middle", {0, 0, 4, 4}, [](CRect& r) { r.DeflateRect(3); }, {3, 3, 1, 1}},
        {"Offset ints", {0, 0, 5, 5}, [](CRect& r) { r.OffsetRect(3, -2); }, {3, -2, 8, 3}},
        {"Offset point", {0, 0, 5, 5}, [](CRect& r) { r.OffsetRect(CPoint(1, 2)); }, {1, 2, 6, 7}},
        {"Offset size", {0, 0, 5, 5}, [](CRect& r) { r.OffsetRect(CSize(-1, -1)); }, {-1, -1, 4, 4}},
        {"+= point", {0, 0, 5, 5}, [](CRect& r) { r += CPoint(2, 2); }, {2, 2, 7, 7}},
        {"-= size", {0, 0, 5, 5}, [](CRect& r) { r -= CSize(2, 1); }, {-2, -1, 3, 4}},
        {"+= rect inflates", {10, 10, 20, 20}, [](CRect& r) { r += CRect(1, 1, 1, 1); }, {9, 9, 21, 21}},
        {"-= rect deflates", {10, 10, 20, 20}, [](CRect& r) { r -= CRect(1, 1, 1, 1); }, {11, 11, 19, 19}},
        {"+ point", {0, 0, 5, 5}, [](CRect& r) { r = r + CPoint(1, 1); }, {1, 1, 6, 6}},
        {"- size", {0, 0, 5, 5}, [](CRect& r) { r = r - CSize(1, 1); }, {-1, -1, 4, 4}},
        {"Normalize both", {20, 30, 10, 5}, [](CRect& r) { r.NormalizeRect(); }, {10, 5, 20, 30}},
        {"Normalize x only", {20, 0, 10, 5}, [](CRect& r) { r.NormalizeRect(); }, {10, 0, 20, 5}},
        {"Normalize normal", {1, 2, 3, 4}, [](CRect& r) { r.NormalizeRect(); }, {1, 2, 3, 4}},
        {"MoveToX", {10, 20, 15, 30}, [](CRect& r) { r.MoveToX(-5); }, {-5, 20, 0, 30}},
        {"MoveToY", {10, 20, 15, 30}, [](CRect& r) { r.MoveToY(0); }, {10, 0, 15, 10}},
        {"MoveToXY", {10, 20, 15, 30}, [](CRect& r) { r.MoveToXY(100, 200); }, {100, 200, 105, 210}},
        {"MoveToXY point", {10, 20, 15, 30}, [](CRect& r) { r.MoveToXY(CPoint(1, 1)); }, {1, 1, 6, 11}},
        {"SetRect", {1, 1, 1, 1}, [](CRect& r) { r.SetRect(4, 3, 2, 1); }, {4, 3, 2, 1}},
        {"SetRect points", {}, [](CRect& r) { r.SetRect(CPoint(1, 2), CPoint(3, 4)); }, {1, 2, 3, 4}},
        {"SetRectEmpty", {1, 2, 3, 4}, [](CRect& r) { r.SetRectEmpty(); }, {0, 0, 0, 0}},
        {"CopyRect", {1, 2, 3, 4}, [](CRect& r) { r.CopyRect(CRect(5, 6, 7, 8)); }, {5, 6, 7, 8}},
        {"assign RECT", {5, 6, 7, 8}, [](CRect& r) { r = kSides; }, {1, 2, 3, 4}},
        {"TopLeft reference", {1, 2, 3, 4}, [](CRect& r) { r.TopLeft() = CPoint(0, 0); }, {0, 0, 3, 4}},
        {"BottomRight reference", {1, 2, 3, 4}, [](CRect& r) { r.BottomRight().Offset(1, 1); }, {1, 2, 4, 5}},
        {"Win32 through LPRECT", {0, 0, 2, 2}, [](CRect& r) { ::OffsetRect(r, 5, 5); }, {5, 5, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table entry is const, so the change is applied to a copy.
        CRect rc = c.start;
        c.change(rc);
        EXPECT_EQ(rc, c.expected);
    }
}

TEST(ValueTypes_CRect, Measures) {
    struct Case {
        CRect rc;
        // Plain differences, right minus left and bottom minus top, so an inverted rectangle has a
        // negative width: 5 - 10 = -5.
        int width, height;
        // Half the sum of opposite sides, rounded towards zero: (0 + 5) / 2 is 2 and (-7 + 0) / 2
        // is -3.
        CPoint center;
        // Empty means that the width or the height is zero or negative, null that all four
        // coordinates are zero. (10, 10, 10, 20) is therefore empty but not null.
        BOOL empty, null;
    } cases[] = {
        {{0, 0, 10, 20}, 10, 20, {5, 10}, FALSE, FALSE},
        {{0, 0, 5, 5}, 5, 5, {2, 2}, FALSE, FALSE}, // odd sizes round down
        {{1, 1, 4, 8}, 3, 7, {2, 4}, FALSE, FALSE},
        {{-5, -7, 0, 0}, 5, 7, {-2, -3}, FALSE, FALSE}, // towards zero
        {{10, 10, 10, 20}, 0, 10, {10, 15}, TRUE, FALSE},
        {{10, 10, 5, 20}, -5, 10, {7, 15}, TRUE, FALSE}, // not normalised
        {{0, 0, 0, 0}, 0, 0, {0, 0}, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rc));
        EXPECT_EQ(c.rc.Width(), c.width);
        EXPECT_EQ(c.rc.Height(), c.height);
        EXPECT_EQ(c.rc.Size(), CSize(c.width, c.height));
        EXPECT_EQ(c.rc.CenterPoint(), c.center);
        EXPECT_EQ(c.rc.IsRectEmpty() != FALSE, c.empty != FALSE);
        EXPECT_EQ(c.rc.IsRectNull() != FALSE, c.null != FALSE);
        // The row is const, so this reads through the const form of TopLeft. Writing through the
        // returned reference is covered by the Transformations test.
        EXPECT_EQ(c.rc.TopLeft(), CPoint(c.rc.left, c.rc.top));
        EXPECT_EQ(c.rc.BottomRight(), CPoint(c.rc.right, c.rc.bottom));
    }
}

TEST(ValueTypes_CRect, ConstructionAndComparison) {
    const RECT raw = {1, 2, 3, 4};
    EXPECT_EQ(CRect(), CRect(0, 0, 0, 0));
    EXPECT_EQ(CRect(raw), CRect(1, 2, 3, 4));
    EXPECT_EQ(CRect(&raw), CRect(1, 2, 3, 4));
    // A null pointer is accepted and gives the zero rectangle. The cast tells the compiler which
    // constructor is meant.
    EXPECT_EQ(CRect(static_cast<const RECT*>(nullptr)), CRect(0, 0, 0, 0));
    // The type of the second argument decides its meaning. A size is added to the corner, 5 + 10 =
    // 15 and 6 + 20 = 26, while a point in the next line is the bottom right corner itself.
    EXPECT_EQ(CRect(CPoint(5, 6), CSize(10, 20)), CRect(5, 6, 15, 26));
    EXPECT_EQ(CRect(CPoint(5, 6), CPoint(7, 8)), CRect(5, 6, 7, 8));

    EXPECT_TRUE(CRect(1, 2, 3, 4) == raw);
    EXPECT_FALSE(CRect(1, 2, 3, 5) == raw);
    EXPECT_TRUE(CRect(1, 2, 3, 5) != raw);
    EXPECT_TRUE(CRect(1, 2, 3, 4).EqualRect(&raw));
    // Equality compares coordinates: two different empty rectangles are not equal.
    EXPECT_FALSE(CRect(0, 0, 0, 0) == CRect(5, 5, 5, 5));

    CRect rc(1, 2, 3, 4);
    LPRECT writable = rc;
    LPCRECT readable = rc;
    // The conversion must yield the address of the object itself and not of a copy, so that a
    // Win32 function writing through the pointer changes `rc`.
    EXPECT_EQ(writable, static_cast<RECT*>(&rc));
    EXPECT_EQ(readable, static_cast<const RECT*>(&rc));
    // The classes may add no data member and no virtual function, since either would change the
    // size. Equal sizes let arrays of them match the layout that Win32 functions expect for arrays
    // of the plain structures.
    EXPECT_EQ(sizeof(CRect), sizeof(RECT));
    EXPECT_EQ(sizeof(CPoint), sizeof(POINT));
    EXPECT_EQ(sizeof(CSize), sizeof(SIZE));
}

} // namespace
