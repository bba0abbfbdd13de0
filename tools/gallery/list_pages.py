"""The gallery's list pages and search-result pages.

A client takes a picture from an "<img" tag (up to the next ">") whose first class="..." holds
both "lazy" and "image_qx" (letter case counts) and whose first data-original="..." is not
empty. The pages mix the tag forms that must match with decoys that must not, so a client
that bends the rule picks up a DECOY picture or a wrong count.

A page may be asked for with at most `most` pictures (the /_admin/short switch): only its
picture tags are cut, from the end; its decoys, page links and result count stay as they are."""

import html

from catalogue import (HOST, items_on_site_page, keyword_id, list_picture_path, picture_address,
                       result_count, results_on_site_page, search_picture_path)

# Forms of a tag that a client must take, chosen by item index mod 6.
_MATCHING_TAGS = (
    '<img class="lazy image_qx" src="/static/loading.gif" data-original="{url}" alt="{alt}">',
    '<img class="image_qx lazy" data-original="{url}" alt="{alt}">',
    '<IMG class="lazy image_qx" data-original="{url}" alt="{alt}">',
    '<img data-original="{url}" class="lazy image_qx" alt="{alt}" />',
    '<img class="lazyload image_qx_thumb" data-original="{url}" alt="{alt}">',
    '<img\n    class="lazy image_qx"\n    data-original="{url}"\n    alt="{alt}">',
)

# Tags a client must pass over; decoy n shows a picture reading "DECOY n".
_DECOY_TAGS = (
    '<img class="lazy" data-original="{decoy}1.png" alt="one class word">',
    '<img class="image_qx" data-original="{decoy}2.png" alt="the other class word">',
    '<img class="Lazy image_qx" data-original="{decoy}3.png" alt="capital L">',
    '<img class="lazy image_qx" src="{decoy}4.png" alt="no data-original">',
    '<img class="lazy image_qx" data-original="" alt="empty data-original">',
    '<img class="lazy image_qx" DATA-ORIGINAL="{decoy}6.png" alt="attribute in capitals">',
    '<div class="lazy image_qx" data-original="{decoy}7.png">not an image tag</div>',
    '<img src="{decoy}8.png" alt="logo">',
)
_FIRST_DECOY_AFTER, _DECOY_SPACING = 3, 7


def _page(title, body):
    text = ('<!DOCTYPE html>\n<html>\n<head>\n<meta charset="gbk">\n'
            f"<title>{title}</title>\n</head>\n<body>\n{body}\n</body>\n</html>\n")
    return text.encode("gbk", errors="xmlcharrefreplace")


def _picture_block(addresses, http_port, most=None):
    """Tags for the first `most` (all for None) of the given (address, alt) pairs, with the
    decoys spread between them; the decoys a short page does not reach come after its last
    picture, so every page carries all of them."""
    addresses = addresses[:most]
    decoy_base = f"//{HOST}:{http_port}/img/decoy/"
    decoys = [form.format(decoy=decoy_base) for form in _DECOY_TAGS]
    lines = []
    for index, (url, alt) in enumerate(addresses, start=1):
        form = _MATCHING_TAGS[index % len(_MATCHING_TAGS)]
        lines.append(f'<li class="item"><a href="#">{form.format(url=url, alt=alt)}</a></li>')
        if decoys and index >= _FIRST_DECOY_AFTER and (index - _FIRST_DECOY_AFTER) % _DECOY_SPACING == 0:
            lines.append(f"<li>{decoys.pop(0)}</li>")
    lines.extend(f"<li>{decoy}</li>" for decoy in decoys)
    return '<ul class="list">\n' + "\n".join(lines) + "\n</ul>"


def _pagination(path, current, last):
    """Page links as the gallery writes them: previous, a window of numbers with both ends,
    next. On site page 1 the next-to-last link is the last page."""
    def link(page, label, rel=""):
        return f'<li class="page-item"><a class="page-link" href="{path}{page}"{rel}>{label}</a></li>'

    def plain(label, state):
        return f'<li class="page-item {state}"><span class="page-link">{label}</span></li>'

    items = [link(current - 1, "&lsaquo;", ' rel="prev"') if current > 1 else plain("&lsaquo;", "disabled")]
    shown = sorted(p for p in {1, 2, last - 1, last, *range(current - 2, current + 3)} if 1 <= p <= last)
    previous = 0
    for page in shown:
        if page > previous + 1:
            items.append(plain("...", "disabled"))
        items.append(plain(page, "active") if page == current else link(page, page))
        previous = page
    items.append(link(current + 1, "&rsaquo;", ' rel="next"') if current < last else plain("&rsaquo;", "disabled"))
    return '<ul class="pagination" role="navigation">\n' + "\n".join(items) + "\n</ul>"


def _navigation():
    return ('<div class="nav"><a href="/photo/list/?page=1">最新表情</a> '
            '<a href="/article/list/?page=1">表情套图</a> <a href="/zz/list?page=1">表情制作</a> '
            '<img src="/static/logo.png" alt="logo"></div>')


def list_page(lst, site_page, http_port, most=None):
    count = items_on_site_page(lst, site_page)
    addresses = []
    for index in range(1, count + 1):
        path = list_picture_path(lst.kind, site_page, index)
        addresses.append((picture_address(path, index, http_port), f"{lst.letter} {site_page}-{index}"))
    # The footer links to another list after the pagination: a client that reads "page="
    # over the whole page instead of inside the pagination list gets a wrong count.
    other = "/zz/list?page=1" if lst.kind != "zz" else "/photo/list/?page=1"
    body = "\n".join((
        _navigation(),
        f"<h1>{lst.title} 第{site_page}页</h1>",
        _picture_block(addresses, http_port, most),
        _pagination(lst.path, max(site_page, 1), lst.last_site_page),
        f'<div class="footer"><a href="{other}">更多表情</a></div>',
    ))
    return _page(f"{lst.title} - 第{site_page}页", body)


def _search_addresses(keyword, site_page, http_port, https_port):
    kid = keyword_id(keyword)
    addresses = []
    for index in range(1, results_on_site_page(result_count(keyword), site_page) + 1):
        path = search_picture_path(kid, site_page, index)
        addresses.append((picture_address(path, index, http_port, https_port), f"S {site_page}-{index}"))
    return addresses


def first_result_page(keyword, http_port, https_port, most=None):
    count = result_count(keyword)
    shown = html.escape(keyword)
    more = ""
    if count is not None:
        more = (f'<div class="more"><a href="/search?type=photo&amp;more=1&amp;keyword={html.escape(keyword)}">'
                f"查看更多 <span>（{count}条）</span></a></div>")
    body = "\n".join((
        _navigation(),
        f'<form action="/search"><input name="keyword" value="{shown}"></form>',
        f"<h1>与“{shown}”相关的表情</h1>",
        more,
        _picture_block(_search_addresses(keyword, 1, http_port, https_port), http_port, most),
    ))
    return _page(f"{shown} - 表情搜索", body)


def more_results_page(keyword, site_page, http_port, https_port, most=None):
    shown = html.escape(keyword)
    body = "\n".join((
        _navigation(),
        f"<h1>与“{shown}”相关的表情 第{site_page}页</h1>",
        _picture_block(_search_addresses(keyword, site_page, http_port, https_port), http_port, most),
    ))
    return _page(f"{shown} - 表情搜索 第{site_page}页", body)
