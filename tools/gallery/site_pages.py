"""The program's home-site pages (notice page, forum thread) and the pages that declare one
character set or another in a meta tag."""

import threading

# Notice fields as (name, start marker, end marker, default), in the order they stand in the
# section. The version comes first because "文本1" is also the start of "文本10": a version
# that begins with the digit 0 therefore hides the "文本10" field from a client.
NOTICE_FIELDS = (
    ("version", "文本1", "文本1", "1.8"),
    ("update1", "文本2", "文本2", "1. 修正了翻页时偶尔不显示图片的问题"),
    ("notice1", "文本3", "文本3", "欢迎使用表情包搜索，"),
    ("notice2", "文本4", "文本4", "本地图库运行中"),
    ("update2", "文本5", "文本5", "2. 搜索结果更多"),
    ("update3", "文本6", "文本6", "3. 快速找图更稳定"),
    ("update4", "文本7", "文本7", "4. 收藏夹可以换位置"),
    ("update5", "文本8", "文本8", "5. 其他改进"),
    ("key1", "文本9", "文本9", "f3a9"),
    ("key2", "文本10", "文本10", "c71e"),
    ("switch", "B_SS_SRCALL$", "$END", "显示qq群"),
    ("access_code", "百度密", "百度码", "ab12"),
    ("share_id", "百度网", "百度址", "1AbCdEfG"),
)
SECTION_START = "nav nav2 fixedNavPos "
SECTION_END = "headerCusRigh"
DEFAULT_FORUM_READS = "1234"


class SiteState:
    """Notice fields and the forum's read count; tests change them while the server runs."""

    def __init__(self):
        self._lock = threading.Lock()
        self._defaults()

    def _defaults(self):
        self._fields = {name: default for name, _, _, default in NOTICE_FIELDS}
        self._section = None       # when set, the whole section text instead of the fields
        self._missing = False      # when set, the page has no section markers at all
        self._forum_reads = DEFAULT_FORUM_READS

    def update_notice(self, values):
        """Applies name=value settings; ValueError names an unknown setting."""
        unknown = set(values) - set(self._fields) - {"section", "missing", "reset"}
        if unknown:
            raise ValueError("unknown notice settings: " + ", ".join(sorted(unknown)))
        with self._lock:
            if values.get("reset") == "1":
                reads = self._forum_reads
                self._defaults()
                self._forum_reads = reads
            for name in self._fields.keys() & values.keys():
                self._fields[name] = values[name]
            if "section" in values:
                self._section = values["section"] or None
            if "missing" in values:
                self._missing = values["missing"] == "1"

    def set_forum_reads(self, text):
        with self._lock:
            self._forum_reads = text

    def snapshot(self):
        with self._lock:
            return {"fields": dict(self._fields), "section": self._section,
                    "missing": self._missing, "forum_reads": self._forum_reads}


def notice_page(state):
    now = state.snapshot()
    if now["section"] is not None:
        section = now["section"]
    else:
        section = "\n".join(f"<p>{start}{now['fields'][name]}{end}</p>"
                            for name, start, end, _ in NOTICE_FIELDS)
    if now["missing"]:
        content = '<div class="nav">公告暂无</div>'
    else:
        content = (f'<div class="{SECTION_START}">\n{section}\n</div>\n'
                   f'<div class="{SECTION_END}t"><a href="/forum">论坛</a></div>')
    return _page("表情包搜索 - 公告", content)


def forum_page(state):
    reads = state.snapshot()["forum_reads"]
    content = ('<h1>表情包搜索 使用反馈</h1>\n<ul class="thread-info">'
               f"<li>楼主：测试</li><li>阅读：{reads}</li><li>回复：3</li></ul>")
    return _page("表情包搜索 使用反馈 - 论坛", content)


def _page(title, content):
    text = (f'<!DOCTYPE html>\n<html>\n<head>\n<meta charset="gbk">\n<title>{title}</title>\n'
            f"</head>\n<body>\n{content}\n</body>\n</html>\n")
    return text.encode("gbk", errors="xmlcharrefreplace")


# Pages under /charset/<name>: (meta tag or "", encoding of the bytes, text of <p id="text">).
# "utf8-late" puts its meta tag beyond the first 1024 bytes, where a client does not look.
CHARSET_PAGES = {
    "utf8": ('<meta charset="utf-8">', "utf-8", "中文網頁：表情"),
    "utf8-http-equiv": ('<meta http-equiv="Content-Type" content="text/html; charset=UTF-8">',
                        "utf-8", "中文網頁：表情"),
    "utf8-late": ("<!-- " + "x" * 1100 + ' -->\n<meta charset="utf-8">', "utf-8", "中文網頁：表情"),
    "gbk": ('<meta charset="gbk">', "gbk", "中文網頁：表情"),
    "gbk-caps": ('<meta charset="GBK">', "gbk", "中文網頁：表情"),
    "gb2312": ('<meta charset="gb2312">', "gb2312", "中文网页：表情"),
    "big5": ('<meta charset="big5">', "big5", "中文網頁：表情"),
    "none": ("", "gbk", "中文網頁：表情"),
    # Labels a browser reads as GBK or as windows-1252 whatever the label says; the texts
    # hold characters that only the wider encoding has.
    "gb2312-caps": ('<meta charset="GB2312">', "gbk", "中文網頁：表情"),
    "x-gbk": ('<meta charset="x-gbk">', "gbk", "中文網頁：表情"),
    "iso-8859-1": ('<meta charset="ISO-8859-1">', "cp1252", "“quoted” € 5"),
    "latin1": ('<meta charset="latin1">', "cp1252", "“quoted” € 5"),
    "us-ascii": ('<meta charset="us-ascii">', "cp1252", "“quoted” € 5"),
}


def charset_page(name):
    """Bytes and content type of /charset/<name>, or None for an unknown name."""
    if name not in CHARSET_PAGES:
        return None
    meta, encoding, text = CHARSET_PAGES[name]
    page = (f"<!DOCTYPE html>\n<html>\n<head>\n{meta}\n<title>charset {name}</title>\n</head>\n"
            f'<body>\n<p id="text">{text}</p>\n</body>\n</html>\n')
    return page.encode(encoding)
