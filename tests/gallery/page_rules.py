"""How the application reads gallery and home-site pages, restated on decoded text so the tests
can check that the server's pages read as intended. Text positions are character positions;
the application works on GBK bytes but never starts a match inside a character, so the two
agree."""

import re

_ASCII_LOWER = str.maketrans("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz")
_NUMBER = re.compile(r"[ \t]*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)")


def text_between(text, start_marker, end_marker):
    """Text after the first start marker up to the next end marker; case counts; "" if missing."""
    start = text.find(start_marker)
    if start < 0:
        return ""
    start += len(start_marker)
    end = text.find(end_marker, start)
    return text[start:end] if end >= 0 else ""


def all_texts_between(text, start_marker, end_marker):
    """Every piece between successive marker pairs, markers found ignoring ASCII letter case,
    pieces trimmed of ASCII and ideographic spaces, empty ones skipped. The next start marker
    is looked for from the start of the previous end marker."""
    folded = text.translate(_ASCII_LOWER)
    start_marker = start_marker.translate(_ASCII_LOWER)
    end_marker = end_marker.translate(_ASCII_LOWER)
    pieces, position = [], 0
    while True:
        start = folded.find(start_marker, position)
        if start < 0:
            return pieces
        start += len(start_marker)
        end = folded.find(end_marker, start)
        if end < 0:
            return pieces
        piece = text[start:end].strip(" \u3000")
        if piece:
            pieces.append(piece)
        position = end


def image_urls(page):
    urls = []
    for tag in all_texts_between(page, "<img", ">"):
        address = text_between(tag, 'data-original="', '"')
        classes = text_between(tag, 'class="', '"')
        if address and "lazy" in classes and "image_qx" in classes:
            urls.append(address)
    return urls


def number(text):
    found = _NUMBER.match(text)
    return float(found.group(1)) if found else 0.0


def page_count(links, pages_per_site_page, default):
    """From the page links of site page 1: the next-to-last link's number less one, times the
    pages of eight per site page."""
    if len(links) < 2:
        return default
    return int((number(links[-2]) - 1) * pages_per_site_page)


PAGINATION_START = '<ul class="pagination" role="navigation">'


def pagination_links(page):
    """The "page=" values inside the pagination list only (the home-list reload's reading)."""
    return all_texts_between(text_between(page, PAGINATION_START, "</ul>"), "page=", '"')


def result_count(first_result_page):
    return int(number(text_between(first_result_page, "查看更多 <span>（", "条）</span>")))
