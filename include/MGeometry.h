#pragma once

#include <windows.h>

// Integer point, size and rectangle value types with the members Windows developers know. They derive
// from POINT, SIZE and RECT, add no data, and so pass straight to Win32 (a CRect converts to LPRECT and
// LPCRECT). Rectangles are right/bottom exclusive; the set operations (IntersectRect, UnionRect,
// SubtractRect) are the Win32 ones; PtInRect and IsRectEmpty follow them. TopLeft and BottomRight return
// references to the rectangle's own corners.

class CSize;
class CRect;

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int initX, int initY) : POINT{initX, initY} {}
    CPoint(POINT pt) : POINT(pt) {}
    explicit CPoint(SIZE size) : POINT{size.cx, size.cy} {}
    explicit CPoint(LPARAM lParam) // a point packed as in mouse messages (signed 16-bit x and y)
        : POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))} {}

    void SetPoint(int newX, int newY) {
        x = newX;
        y = newY;
    }
    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    void Offset(POINT pt) { Offset(pt.x, pt.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }

    bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
    bool operator!=(POINT pt) const { return !(*this == pt); }

    CPoint& operator+=(SIZE size) {
        Offset(size);
        return *this;
    }
    CPoint& operator-=(SIZE size) {
        Offset(-size.cx, -size.cy);
        return *this;
    }
    CPoint& operator+=(POINT pt) {
        Offset(pt);
        return *this;
    }
    CPoint& operator-=(POINT pt) {
        Offset(-pt.x, -pt.y);
        return *this;
    }

    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator+(POINT pt) const { return CPoint(x + pt.x, y + pt.y); }
    inline CSize operator-(POINT pt) const; // the distance between two points
    CPoint operator-() const { return CPoint(-x, -y); }
    inline CRect operator+(const RECT* prc) const; // the rectangle moved by this point
    inline CRect operator-(const RECT* prc) const;
};

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
    CSize(SIZE size) : SIZE(size) {}
    explicit CSize(POINT pt) : SIZE{pt.x, pt.y} {}

    void SetSize(int newCX, int newCY) {
        cx = newCX;
        cy = newCY;
    }

    bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    bool operator!=(SIZE size) const { return !(*this == size); }

    CSize& operator+=(SIZE size) {
        cx += size.cx;
        cy += size.cy;
        return *this;
    }
    CSize& operator-=(SIZE size) {
        cx -= size.cx;
        cy -= size.cy;
        return *this;
    }

    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    CPoint operator+(POINT pt) const { return CPoint(cx + pt.x, cy + pt.y); }
    CPoint operator-(POINT pt) const { return CPoint(cx - pt.x, cy - pt.y); }
    inline CRect operator+(const RECT* prc) const;
    inline CRect operator-(const RECT* prc) const;
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rc) : RECT(rc) {}
    CRect(const RECT* prc) : RECT(prc ? *prc : RECT{0, 0, 0, 0}) {} // null gives the empty rectangle
    CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    CRect& operator=(const RECT& rc) {
        CopyRect(&rc);
        return *this;
    }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // --- measures; widths and heights are signed (negative for a rectangle that is not normalised) ---
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer halves rounded towards zero: (0, 0, 5, 5) has its centre at (2, 2).
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // --- tests ---
    // Right and bottom edges are outside (as ::PtInRect; inline, since hit-testing calls it for every
    // control on every mouse move).
    BOOL PtInRect(POINT pt) const { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }
    BOOL IsRectEmpty() const { return right <= left || bottom <= top; } // no area: width or height <= 0
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL EqualRect(const RECT* prc) const {
        return prc && left == prc->left && top == prc->top && right == prc->right && bottom == prc->bottom;
    }
    bool operator==(const RECT& rc) const { return EqualRect(&rc) != FALSE; }
    bool operator!=(const RECT& rc) const { return !EqualRect(&rc); }

    // --- setting ---
    void SetRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRect(POINT topLeft, POINT bottomRight) {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(const RECT* prc) {
        if (prc)
            SetRect(prc->left, prc->top, prc->right, prc->bottom);
    }

    // --- moving ---
    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(POINT pt) { OffsetRect(pt.x, pt.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    void MoveToX(int x) {
        right += x - left;
        left = x;
    }
    void MoveToY(int y) {
        bottom += y - top;
        top = y;
    }
    void MoveToXY(int x, int y) {
        MoveToX(x);
        MoveToY(y);
    }
    void MoveToXY(POINT pt) { MoveToXY(pt.x, pt.y); }

    // --- growing and shrinking: InflateRect moves every side outwards, DeflateRect inwards ---
    void InflateRect(int d) { InflateRect(d, d, d, d); }
    void InflateRect(int dx, int dy) { InflateRect(dx, dy, dx, dy); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    void InflateRect(const RECT* prc) { InflateRect(prc->left, prc->top, prc->right, prc->bottom); }
    void InflateRect(int l, int t, int r, int b) {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(int d) { InflateRect(-d); }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(const RECT* prc) { InflateRect(-prc->left, -prc->top, -prc->right, -prc->bottom); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

    // Swaps the sides where needed so that left <= right and top <= bottom.
    void NormalizeRect() {
        if (left > right) {
            LONG t = left;
            left = right;
            right = t;
        }
        if (top > bottom) {
            LONG t = top;
            top = bottom;
            bottom = t;
        }
    }

    // --- set operations; either argument may be this rectangle ---
    // The common part; (0, 0, 0, 0) and FALSE when the rectangles do not overlap (touching is not
    // overlapping).
    BOOL IntersectRect(const RECT* prc1, const RECT* prc2) {
        RECT a = *prc1, b = *prc2;
        return ::IntersectRect(this, &a, &b);
    }
    // The smallest rectangle holding both; an empty rectangle takes no part. FALSE when the result is empty.
    BOOL UnionRect(const RECT* prc1, const RECT* prc2) {
        RECT a = *prc1, b = *prc2;
        return ::UnionRect(this, &a, &b);
    }
    // `prc1` less `prc2` where `prc2` covers `prc1` across one whole side; otherwise `prc1` unchanged.
    BOOL SubtractRect(const RECT* prc1, const RECT* prc2) {
        RECT a = *prc1, b = *prc2;
        return ::SubtractRect(this, &a, &b);
    }

    // --- operators ---
    CRect& operator+=(POINT pt) {
        OffsetRect(pt);
        return *this;
    }
    CRect& operator+=(SIZE size) {
        OffsetRect(size);
        return *this;
    }
    CRect& operator+=(const RECT* prc) {
        InflateRect(prc);
        return *this;
    }
    CRect& operator-=(POINT pt) {
        OffsetRect(-pt.x, -pt.y);
        return *this;
    }
    CRect& operator-=(SIZE size) {
        OffsetRect(-size.cx, -size.cy);
        return *this;
    }
    CRect& operator-=(const RECT* prc) {
        DeflateRect(prc);
        return *this;
    }
    CRect& operator&=(const RECT& rc) {
        IntersectRect(this, &rc);
        return *this;
    }
    CRect& operator|=(const RECT& rc) {
        UnionRect(this, &rc);
        return *this;
    }

    CRect operator+(POINT pt) const {
        CRect rc(*this);
        rc.OffsetRect(pt);
        return rc;
    }
    CRect operator-(POINT pt) const {
        CRect rc(*this);
        rc.OffsetRect(-pt.x, -pt.y);
        return rc;
    }
    CRect operator+(SIZE size) const {
        CRect rc(*this);
        rc.OffsetRect(size);
        return rc;
    }
    CRect operator-(SIZE size) const {
        CRect rc(*this);
        rc.OffsetRect(-size.cx, -size.cy);
        return rc;
    }
    CRect operator+(const RECT* prc) const {
        CRect rc(*this);
        rc.InflateRect(prc);
        return rc;
    }
    CRect operator-(const RECT* prc) const {
        CRect rc(*this);
        rc.DeflateRect(prc);
        return rc;
    }
    CRect operator&(const RECT& rc) const {
        CRect result;
        result.IntersectRect(this, &rc);
        return result;
    }
    CRect operator|(const RECT& rc) const {
        CRect result;
        result.UnionRect(this, &rc);
        return result;
    }
};

inline CSize CPoint::operator-(POINT pt) const {
    return CSize(x - pt.x, y - pt.y);
}

inline CRect CPoint::operator+(const RECT* prc) const {
    CRect rc(prc);
    rc.OffsetRect(x, y);
    return rc;
}

inline CRect CPoint::operator-(const RECT* prc) const {
    CRect rc(prc);
    rc.OffsetRect(-x, -y);
    return rc;
}

inline CRect CSize::operator+(const RECT* prc) const {
    CRect rc(prc);
    rc.OffsetRect(cx, cy);
    return rc;
}

inline CRect CSize::operator-(const RECT* prc) const {
    CRect rc(prc);
    rc.OffsetRect(-cx, -cy);
    return rc;
}
