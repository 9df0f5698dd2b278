/*
 * Gathers the pages that static PageRegistration objects add before WinMain runs; the
 * function-local list is built on first use, whatever the initialization order, and callers get a
 * sorted copy in which equal orders keep registration order.
 */
#include "GalleryPages.h"

#include <algorithm>

namespace Gallery {

namespace {

std::vector<PageInfo>& Registry() {
    static std::vector<PageInfo> pages;
    return pages;
}

} // namespace

PageRegistration::PageRegistration(const wchar_t* title, int order, BuildPage build, WriteSkins skins) {
    Registry().push_back(PageInfo{title, order, build, skins});
}

std::vector<PageInfo> RegisteredPages() {
    std::vector<PageInfo> pages = Registry();
    std::stable_sort(pages.begin(), pages.end(),
                     [](const PageInfo& a, const PageInfo& b) { return a.order < b.order; });
    return pages;
}

} // namespace Gallery
