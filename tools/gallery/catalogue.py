"""What the local gallery holds: its three lists, the search results of a keyword, and the
address of every picture. Everything is computed from numbers, so every run serves the same
site and a test can work out what any page holds without asking the server."""

import re
import zlib
from dataclasses import dataclass

HOST = "127.0.0.1"


@dataclass(frozen=True)
class GalleryList:
    kind: str             # picture address segment, /img/<kind>/...
    letter: str           # first letter drawn on its pictures
    path: str             # list path; the site page number follows "page="
    per_site_page: int    # pictures on a full site page
    last_site_page: int   # the last site page that holds pictures
    last_page_items: int  # pictures on that last, partial site page
    title: str


# The home list's pagination ends in a link to site page 197, so a client reads
# (197 - 1) * 8 = 1568 pages of eight; the image sets end in 40, (40 - 1) * 5 = 195 pages.
# The third list has a fixed count of 66 pages of eight in the client: five site pages of
# 120 cover them, the sixth is partial.
LISTS = (
    GalleryList("photo", "P", "/photo/list/?page=", 64, 197, 30, "最新表情"),
    GalleryList("article", "A", "/article/list/?page=", 40, 40, 20, "表情套图"),
    GalleryList("zz", "Z", "/zz/list?page=", 120, 6, 50, "表情制作"),
)
LISTS_BY_KIND = {lst.kind: lst for lst in LISTS}
LISTS_BY_PATH = {lst.path.split("?", 1)[0]: lst for lst in LISTS}

SEARCH_PER_SITE_PAGE = 72
DEFAULT_RESULT_COUNT = 1000
# Keywords "n0", "n7", "n100", ... ask for exactly that many results.
_COUNTED_KEYWORD = re.compile(r"n(\d{1,7})")
# This keyword gets a first result page without the result-count markers.
NO_COUNT_KEYWORD = "nomarker"
# This keyword gets no answer at all: the connection closes, as a search that fails on the way.
NO_ANSWER_KEYWORD = "noanswer"

EXTENSIONS = ("jpg", "gif", "png")  # by item index mod 3: 1 gif, 2 png, 3 jpg, 4 gif, ...


def items_on_site_page(lst, site_page):
    if 1 <= site_page < lst.last_site_page:
        return lst.per_site_page
    if site_page == lst.last_site_page:
        return lst.last_page_items
    return 0


def result_count(keyword):
    """Number of results a keyword finds; None for a page that does not show the count."""
    if keyword == NO_COUNT_KEYWORD:
        return None
    if keyword == "":
        return 0
    counted = _COUNTED_KEYWORD.fullmatch(keyword)
    if counted:
        return int(counted.group(1))
    return DEFAULT_RESULT_COUNT


def results_on_site_page(count, site_page):
    if count is None or site_page < 1:
        return 0
    return max(0, min(SEARCH_PER_SITE_PAGE, count - (site_page - 1) * SEARCH_PER_SITE_PAGE))


def keyword_id(keyword):
    """A short number that tells the pictures of two keywords apart."""
    return zlib.crc32(keyword.encode("utf-8")) % 1000


def extension_of(index):
    return EXTENSIONS[index % 3]


def list_picture_path(kind, site_page, index):
    return f"/img/{kind}/{site_page}/{index}.{extension_of(index)}"


def search_picture_path(kid, site_page, index):
    return f"/img/search/{kid}/{site_page}/{index}.{extension_of(index)}"


def picture_address(path, index, http_port, https_port=None):
    """Address as a page writes it: mostly protocol-relative, every fifth absolute over HTTP,
    and, where an HTTPS port is given (search pages), every seventh over HTTPS."""
    if https_port is not None and index % 7 == 0:
        return f"https://{HOST}:{https_port}{path}"
    if index % 5 == 0:
        return f"http://{HOST}:{http_port}{path}"
    return f"//{HOST}:{http_port}{path}"
