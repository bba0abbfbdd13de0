"""The gallery's pages read by the application's rules: list pages, page counts, search
results, the notice page, the forum page and the character-set pages."""

import os
import re
import unittest
import urllib.parse

import page_rules
from gallery_fixture import module_server, read_to_end

server = None  # the module's server while its tests run
setUpModule, tearDownModule = module_server(globals())


EXTENSION_BY_INDEX_MOD_3 = {1: "gif", 2: "png", 0: "jpg"}


class InfoFileTest(unittest.TestCase):
    def test_info_file_names_ports_ca_and_process(self):
        info = server.info
        self.assertEqual(info["pid"], server.process.pid)
        self.assertTrue(os.path.isfile(info["ca_file"]))
        self.assertNotEqual(info["http_port"], info["https_port"])
        self.assertEqual(info["admin_url"], f"http://127.0.0.1:{info['http_port']}/_admin/")


class ListPageTest(unittest.TestCase):
    # (list path, kind, site page, pictures on it)
    SITE_PAGES = [
        ("/photo/list/?page=", "photo", 1, 64),
        ("/photo/list/?page=", "photo", 196, 64),
        ("/photo/list/?page=", "photo", 197, 30),
        ("/photo/list/?page=", "photo", 198, 0),
        ("/article/list/?page=", "article", 1, 40),
        ("/article/list/?page=", "article", 40, 20),
        ("/zz/list?page=", "zz", 1, 120),
        ("/zz/list?page=", "zz", 5, 120),
        ("/zz/list?page=", "zz", 6, 50),
    ]

    def test_site_pages_give_their_pictures_in_order_and_no_decoy(self):
        for path, kind, site_page, count in self.SITE_PAGES:
            with self.subTest(path=path, site_page=site_page):
                urls = page_rules.image_urls(server.page(f"{path}{site_page}"))
                expected = [f"//127.0.0.1:{server.port['http']}/img/{kind}/{site_page}/{i}."
                            f"{EXTENSION_BY_INDEX_MOD_3[i % 3]}" for i in range(1, count + 1)]
                self.assertEqual([re.sub(r"^http:", "", url) for url in urls], expected)

    def test_addresses_come_protocol_relative_and_absolute(self):
        urls = page_rules.image_urls(server.page("/photo/list/?page=3"))
        self.assertTrue(any(url.startswith("//") for url in urls))
        self.assertTrue(any(url.startswith("http://") for url in urls))

    def test_pages_carry_decoys_that_a_looser_reading_would_take(self):
        page = server.page("/photo/list/?page=1")
        for decoy in (1, 2, 3, 4, 6, 7, 8):
            self.assertIn(f"/img/decoy/{decoy}.png", page)
        self.assertIn('data-original=""', page)

    def test_page_counts_from_the_page_links_of_site_page_1(self):
        # (list path, link marker, pages of eight per site page, page count)
        for path, marker, per_site_page, count in [("/photo/list/?page=", "photo/list/?page=", 8, 1568),
                                                   ("/article/list/?page=", "article/list/?page=", 5, 195)]:
            with self.subTest(path=path):
                links = page_rules.all_texts_between(server.page(path + "1"), marker, '"')
                self.assertEqual(page_rules.page_count(links, per_site_page, 0), count)

    def test_home_list_reload_reads_only_the_pagination_list(self):
        page = server.page("/photo/list/?page=1")
        self.assertEqual(page_rules.page_count(page_rules.pagination_links(page), 8, 1570), 1568)
        everywhere = page_rules.all_texts_between(page, "page=", '"')
        self.assertNotEqual(page_rules.page_count(everywhere, 8, 1570), 1568)

    def test_out_of_range_page_parameter_means_site_page_1(self):
        # Digits other than ASCII ones ("３", "٣") are no number to the gallery either.
        for target in ("/photo/list/?page=0", "/photo/list/?page=x", "/photo/list/",
                       "/photo/list/?page=%EF%BC%93", "/photo/list/?page=%D9%A3", "/photo/list/?page=-3"):
            with self.subTest(target=target):
                self.assertEqual(page_rules.image_urls(server.page(target)),
                                 page_rules.image_urls(server.page("/photo/list/?page=1")))

    def test_page_number_too_long_to_read_lies_past_the_end(self):
        for target in ("/photo/list/?page=" + "9" * 5000, "/search?type=photo&more=1&keyword=a&page=" + "1" * 5000):
            with self.subTest(target=target[:40]):
                self.assertEqual(page_rules.image_urls(server.page(target)), [])
        self.assertEqual(server.errors(), "")

    def test_pages_are_gbk_and_say_so(self):
        _, headers, body = server.fetch("/photo/list/?page=1")
        self.assertIn(b'<meta charset="gbk">', body[:1024])
        self.assertIn("最新表情".encode("gbk"), body)


class SearchPageTest(unittest.TestCase):
    # (keyword, results reported or None without the markers, pictures on site pages 1 and 2)
    KEYWORDS = [
        ("n0", 0, 0, 0),
        ("n7", 7, 7, 0),
        ("n8", 8, 8, 0),
        ("n100", 100, 72, 28),
        ("n100000", 100000, 72, 72),
        ("cat", 1000, 72, 72),
        ("熊猫 表情", 1000, 72, 72),
        ("nomarker", None, 0, 0),
    ]

    @staticmethod
    def encoded(keyword):
        return urllib.parse.quote(keyword.encode("utf-8"), safe="-.")

    def test_result_counts_and_pictures_by_keyword(self):
        for keyword, count, first, second in self.KEYWORDS:
            with self.subTest(keyword=keyword):
                page = server.page("/search?keyword=" + self.encoded(keyword), scheme="https")
                if count is None:
                    self.assertNotIn("查看更多 <span>（", page)
                else:
                    self.assertEqual(page_rules.result_count(page), count)
                self.assertEqual(len(page_rules.image_urls(page)), first)
                more = ("/search?type=photo&more=1&keyword=" + self.encoded(keyword) + "&page=")
                self.assertEqual(len(page_rules.image_urls(server.page(more + "2", scheme="https"))), second)
                self.assertEqual(page_rules.image_urls(server.page(more + "1", scheme="https")),
                                 page_rules.image_urls(page))

    def test_the_no_answer_keyword_closes_every_search_without_an_answer(self):
        for target in ("/search?keyword=noanswer", "/search?type=photo&more=1&keyword=noanswer&page=2"):
            with self.subTest(target=target):
                with server.raw_socket() as sock:
                    sock.sendall(("GET %s HTTP/1.1\r\nHost: h\r\n\r\n" % target).encode())
                    self.assertEqual(read_to_end(sock), b"")

    def test_chinese_keyword_is_decoded_from_utf8(self):
        page = server.page("/search?keyword=" + self.encoded("熊猫"), scheme="https")
        self.assertIn("<title>熊猫 - 表情搜索</title>", page)

    def test_keywords_get_pictures_of_their_own_some_over_https(self):
        first = page_rules.image_urls(server.page("/search?keyword=cat", scheme="https"))
        other = page_rules.image_urls(server.page("/search?keyword=dog", scheme="https"))
        self.assertNotEqual(first, other)
        self.assertTrue(any(url.startswith(f"https://127.0.0.1:{server.port['https']}/") for url in first))


class ShortPageTest(unittest.TestCase):
    """/_admin/short: pages whose target starts with a prefix hold only their first pictures."""

    DECOYS = [f"/img/decoy/{n}.png" for n in (1, 2, 3, 4, 6, 7, 8)] + ['data-original=""']

    def tearDown(self):
        server.admin("short", method="POST", target="")

    # (prefix, pictures, target asked for, pictures on it while the switch holds); the
    # targets are asked for over HTTPS, where the search pages are
    CASES = [
        ("/photo/list/?page=1", 56, "/photo/list/?page=1", 56),
        ("/photo/list/?page=1", 56, "/photo/list/?page=10", 56),  # a prefix, not a whole target
        ("/photo/list/?page=1", 56, "/photo/list/?page=2", 64),
        ("/photo/list/?page=1", 56, "/article/list/?page=1", 40),
        ("/photo/", 0, "/photo/list/?page=197", 0),
        ("/article/list/", 3, "/article/list/?page=40", 3),
        ("/zz/list?page=6", 100, "/zz/list?page=6", 50),  # more than the page holds: all of them
        ("/zz/", 120, "/zz/list?page=1", 120),
        ("/search?keyword=cat", 10, "/search?keyword=cat", 10),
        ("/search?", 7, "/search?type=photo&more=1&keyword=n100&page=2", 7),
        ("/search?keyword=", 7, "/search?type=photo&more=1&keyword=cat&page=1", 72),
    ]

    def test_matching_pages_hold_their_first_pictures_and_keep_decoys_and_page_links(self):
        for prefix, pictures, target, count in self.CASES:
            with self.subTest(prefix=prefix, target=target):
                server.admin("short", target="")
                whole = server.page(target, scheme="https")
                self.assertEqual(server.admin("short", target=prefix, pictures=str(pictures)),
                                 (200, {"short": prefix, "pictures": pictures}))
                page = server.page(target, scheme="https")
                self.assertEqual(page_rules.image_urls(page), page_rules.image_urls(whole)[:count])
                self.assertEqual(page_rules.pagination_links(page), page_rules.pagination_links(whole))
                self.assertEqual(page_rules.text_between(page, "查看更多", "</span>"),
                                 page_rules.text_between(whole, "查看更多", "</span>"))
                for decoy in self.DECOYS:
                    self.assertEqual(page.count(decoy), whole.count(decoy), decoy)

    def test_home_list_page_count_stands_while_its_first_site_page_is_short(self):
        server.admin("short", method="POST", target="/photo/list/?page=1", pictures="56")
        page = server.page("/photo/list/?page=1")
        self.assertEqual(len(page_rules.image_urls(page)), 56)
        self.assertEqual(page_rules.page_count(page_rules.pagination_links(page), 8, 1570), 1568)

    def test_empty_target_ends_it_and_nothing_else_does(self):
        server.admin("short", method="POST", target="/photo/", pictures="5")
        server.clear_log()
        server.admin("notice", method="POST", reset="1")
        self.assertEqual(server.log(), [], "admin requests are not logged")
        self.assertEqual(server.admin("short"), (200, {"short": "/photo/", "pictures": 5}))
        self.assertEqual(len(page_rules.image_urls(server.page("/photo/list/?page=1"))), 5)
        server.admin("short", method="POST", target="/zz/", pictures="1")
        self.assertEqual(len(page_rules.image_urls(server.page("/photo/list/?page=1"))), 64,
                         "a new setting replaces the one before")
        self.assertEqual(server.admin("short", method="POST", target="", pictures="9"),
                         (200, {"short": None, "pictures": None}))
        self.assertEqual(len(page_rules.image_urls(server.page("/zz/list?page=1"))), 120)

    def test_bad_settings_are_refused_and_change_nothing(self):
        server.admin("short", target="/photo/", pictures="5")
        for settings in ({"target": "photo", "pictures": "5"}, {"target": "/zz/"},
                         {"target": "/zz/", "pictures": ""}, {"target": "/zz/", "pictures": "-1"},
                         {"target": "/zz/", "pictures": "x"}, {"target": "/zz/", "pictures": "１"},
                         {"target": "/zz/", "pictures": "10000"}, {"pictures": "3"}):
            with self.subTest(settings=settings):
                self.assertEqual(server.admin("short", method="POST", **settings)[0], 400)
                self.assertEqual(server.admin("short"), (200, {"short": "/photo/", "pictures": 5}))


NOTICE_DEFAULTS = [
    ("文本1", "文本1", "1.8"),
    ("文本2", "文本2", "1. 修正了翻页时偶尔不显示图片的问题"),
    ("文本3", "文本3", "欢迎使用表情包搜索，"),
    ("文本4", "文本4", "本地图库运行中"),
    ("文本8", "文本8", "5. 其他改进"),
    ("文本9", "文本9", "f3a9"),
    ("文本10", "文本10", "c71e"),
    ("B_SS_SRCALL$", "$END", "显示qq群"),
    ("百度密", "百度码", "ab12"),
    ("百度网", "百度址", "1AbCdEfG"),
]


def notice_section():
    return page_rules.text_between(server.page("/"), "nav nav2 fixedNavPos ", "headerCusRigh")


class HomeSitePageTest(unittest.TestCase):
    def tearDown(self):
        server.admin("notice", reset="1")
        server.admin("forum", reads="1234")

    def test_notice_fields_by_their_markers(self):
        section = notice_section()
        for start, end, value in NOTICE_DEFAULTS:
            with self.subTest(marker=start):
                self.assertEqual(page_rules.text_between(section, start, end), value)

    def test_notice_fields_change_at_run_time(self):
        status, _ = server.admin("notice", method="POST", version="1.9", switch="隐藏qq群",
                                 access_code="zz99", key2="k2")
        self.assertEqual(status, 200)
        section = notice_section()
        self.assertEqual(page_rules.number(page_rules.text_between(section, "文本1", "文本1")), 1.9)
        self.assertEqual(page_rules.text_between(section, "B_SS_SRCALL$", "$END"), "隐藏qq群")
        self.assertEqual(page_rules.text_between(section, "百度密", "百度码"), "zz99")
        self.assertEqual(page_rules.text_between(section, "文本10", "文本10"), "k2")

    def test_notice_page_without_section_or_with_one_of_a_test_s_own(self):
        server.admin("notice", missing="1")
        self.assertEqual(notice_section(), "")
        server.admin("notice", missing="0", section="文本2只有一段文本2")
        section = notice_section()
        self.assertEqual(page_rules.text_between(section, "文本2", "文本2"), "只有一段")
        self.assertEqual(page_rules.text_between(section, "文本1", "文本1"), "")

    def test_unknown_notice_setting_is_refused(self):
        status, answer = server.admin("notice", colour="red")
        self.assertEqual(status, 400)
        self.assertIn("colour", answer["error"])

    def test_forum_read_count(self):
        self.assertEqual(page_rules.text_between(server.page("/forum"), "阅读：", "</li>"), "1234")
        server.admin("forum", reads="777")
        self.assertEqual(page_rules.text_between(server.page("/forum"), "阅读：", "</li>"), "777")

    def test_usage_counter_counts_its_hits(self):
        server.clear_log()
        for _ in range(2):
            self.assertEqual(server.fetch("/myutil/count")[0], 200)
        self.assertEqual(server.admin("counters")[1]["counter_hits"], 2)


class CharsetPageTest(unittest.TestCase):
    # (page, charset a client finds in a meta tag within the first 1024 bytes, encoding, text)
    PAGES = [
        ("utf8", "utf-8", "utf-8", "中文網頁：表情"),
        ("utf8-http-equiv", "UTF-8", "utf-8", "中文網頁：表情"),
        ("utf8-late", None, "utf-8", "中文網頁：表情"),
        ("gbk", "gbk", "gbk", "中文網頁：表情"),
        ("gbk-caps", "GBK", "gbk", "中文網頁：表情"),
        ("gb2312", "gb2312", "gb2312", "中文网页：表情"),
        ("big5", "big5", "big5", "中文網頁：表情"),
        ("none", None, "gbk", "中文網頁：表情"),
        ("gb2312-caps", "GB2312", "gbk", "中文網頁：表情"),
        ("x-gbk", "x-gbk", "gbk", "中文網頁：表情"),
        ("iso-8859-1", "ISO-8859-1", "cp1252", "“quoted” € 5"),
        ("latin1", "latin1", "cp1252", "“quoted” € 5"),
        ("us-ascii", "us-ascii", "cp1252", "“quoted” € 5"),
    ]
    META = re.compile(r"<meta.+?charset=[^\w]?([-\w]+)", re.IGNORECASE)

    def test_declared_charset_and_encoding(self):
        for name, declared, encoding, text in self.PAGES:
            with self.subTest(page=name):
                status, _, body = server.fetch("/charset/" + name)
                self.assertEqual(status, 200)
                found = self.META.search(body[:1024].decode("latin-1"))
                self.assertEqual(found.group(1) if found else None, declared)
                self.assertIn(f'<p id="text">{text}</p>', body.decode(encoding))


if __name__ == "__main__":
    unittest.main()
