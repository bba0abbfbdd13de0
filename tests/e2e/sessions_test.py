"""User sessions with memefinder under Xvfb and openbox, one per area, judged from outside:
the gallery's request log, files in the run folder, the clipboard, window geometry and the screen.
"""

import os
import re
import time
import unittest
import urllib.parse
import zlib

from x_session import BOX_SIZE, HANG_SECONDS, PAGE, XSession, wait_until
from gallery_fixture import GalleryServer  # on the path that x_session sets

# Centres of controls, in MainWindow's coordinates (from its window description): the tab
# buttons and window chrome lie on the window, the rest on a tab page (in_page).
TAB_BUTTONS = {"search": (145, 28), "sets": (202, 28), "edit": (259, 28), "favourites": (316, 28)}
SELECTED_TAB = (51, 204, 255)  # the marked tab button's ground
LOGO = (57, 28)
MINIMISE_ZONE = (560 + 22, 6 + 21)
CLOSE_ZONE = (560 + 71, 6 + 21)
# The window buttons (关闭组件) show the picture of the zone under the pointer; between the two
# zones, over the middle glyph, the normal one. Their rectangle (left, top, width, height).
WINDOW_BUTTONS = (560, 6, 91, 38)
BETWEEN_ZONES = (560 + 46, 6 + 21)
DRAG_STRIP = (352 + 100, 24)
SEARCH_FIELD, SEARCH_BUTTON = (300, 29), (442, 28)

# Per list tab: its boxes, the list and picture paths of the gallery, how many
# pages of eight one site page holds, where its last page lies (site page, first item), and the
# places of its paging controls.
LIST_TABS = {
    "search": dict(boxes="ss", list="/photo/list/?page=", pictures="/img/photo/", per_site_page=8, last=(196, 57),
                   next=(346, 496), jump_box=(406, 496), jump=(450, 496), quick_find=(562, 496)),
    "sets": dict(boxes="tt", list="/article/list/?page=", pictures="/img/article/", per_site_page=5, last=(39, 33),
                 next=(346, 496), jump_box=(406, 496), jump=(450, 496), quick_find=(570, 496)),
    "edit": dict(boxes="sc", list="/zz/list?page=", pictures="/img/zz/", per_site_page=15, last=(5, 41),
                 next=(346, 496), jump_box=(406, 496), jump=(450, 496), quick_find=None),
}


# The page label (page/count), the load status and the next-page button of the list tabs:
# rectangles (left, top, width, height) in their tab page.
PAGE_LABEL = (224, 480, 80, 32)
STATUS_LABEL = (18, 459, 48, 16)
NEXT_BUTTON = (314, 480, 64, 32)


def in_page(rect):
    """A rectangle of a tab page in MainWindow's coordinates."""
    return (PAGE[0] + rect[0], PAGE[1] + rect[1], rect[2], rect[3])


# What a list tab at rest shows, its page on show and the pointer away from its next button:
# its status says done and its next button can be pressed. A next-page move and a keyword
# search hold the next button disabled from their start to their end, while the status may
# still say done (the image-set tab marks its load only once it has read the list page).
AT_REST = (in_page(STATUS_LABEL), in_page(NEXT_BUTTON))


def picture_numbers(paths, folder):
    """(site page, index) of each picture path under a folder such as /img/photo/."""
    found = []
    for path in paths:
        match = re.match(re.escape(folder) + r"(\d+)/(\d+)\.\w+$", path)
        if match:
            found.append((int(match.group(1)), int(match.group(2))))
    return found


def saved_files(folder):
    """The finished files of a folder: an atomic write's temporary file is not one yet."""
    return {name for name in os.listdir(folder) if name.endswith((".gif", ".jpg"))}


def read_bytes(*path):
    with open(os.path.join(*path), "rb") as file:
        return file.read()


def keyword_id(keyword):
    """The number under which the gallery files a keyword's pictures."""
    return zlib.crc32(keyword.encode("utf-8")) % 1000


def page_of(site_page, first):
    return [(site_page, index) for index in range(first, first + 8)]


def list_steps(targets, list_prefix, folder):
    """The list pages (their targets) and the pictures ((site page, index)) of one list among
    the targets, in the order they were asked for."""
    steps = []
    for target in targets:
        if target.startswith(list_prefix):
            steps.append(target)
        else:
            steps.extend(picture_numbers([target], folder))
    return steps


def pictures_of(site_page, first, last):
    """(site page, index) of the pictures first to last of a site page."""
    return [(site_page, index) for index in range(first, last + 1)]


def write_settings(run_dir, search_quick_find, sets_quick_find):
    """The settings file as the program writes it at its close: GBK, lines ending in CR LF."""
    switch = {True: "真", False: "假"}
    text = "[收藏]\r\n地址=%s\r\n[快速找图]\r\n值=%s\r\n[套图快速找图]\r\n值=%s\r\n" % (
        os.path.join(run_dir, "我的收藏"), switch[search_quick_find], switch[sets_quick_find])
    with open(os.path.join(run_dir, "QX_scdz.ini"), "wb") as settings:
        settings.write(text.encode("gbk"))


def jump_to(session, tab, page):
    """A page typed into a tab's jump box and sent with the jump button."""
    session.click(*tab["jump_box"], in_page=True)
    session.xdotool("type", "--delay", "30", str(page))
    session.click(*tab["jump"], in_page=True)


def window_pixels(session, *rects):
    """Every pixel of each rectangle of MainWindow, all from one look at the screen, or None
    while the window moves."""
    place = session.window_place()
    screen = session.screen()
    if session.window_place() != place:
        return None
    return tuple(screen.pixel(place[0] + x, place[1] + y) for left, top, width, height in rects
                 for y in range(top, top + height) for x in range(left, left + width))


def caption_pixels(session, rect):
    """Every pixel of a caption's rectangle in the tab page, or None while the window moves."""
    return window_pixels(session, in_page(rect))


def steady_look(session, *rects):
    """Rectangles of MainWindow as two looks in a row show them, so that one still being drawn
    is not taken."""
    seen = []

    def steady():
        seen.append(window_pixels(session, *rects))
        return seen[-1] if seen[-1] is not None and seen[-2:] == [seen[-1]] * 2 else None
    return wait_until(steady, HANG_SECONDS, "a look that stays as it is")


def steady_caption(session, rect):
    """A caption as two looks in a row show it."""
    return steady_look(session, in_page(rect))


def wait_for_input_taken(session):
    """Returns once the program has handled every press and key sent to it before. It takes X
    events in the order they came, and the pointer moved onto the minimise zone after them
    changes the window buttons' picture: once that picture is on the screen, every event before
    it has been handled, and all that they changed in the window was drawn with that picture or
    earlier (a window's changed controls are drawn together). The pointer then goes between the
    zones: the buttons must show their normal picture when this is called, and show it again
    when it returns."""
    normal = steady_look(session, WINDOW_BUTTONS)
    left, top = session.window_place()
    session.xdotool("mousemove", left + MINIMISE_ZONE[0], top + MINIMISE_ZONE[1])
    wait_until(lambda: window_pixels(session, WINDOW_BUTTONS) not in (None, normal), HANG_SECONDS,
               "the minimise zone's picture on the window buttons")
    session.xdotool("mousemove", left + BETWEEN_ZONES[0], top + BETWEEN_ZONES[1])
    wait_until(lambda: window_pixels(session, WINDOW_BUTTONS) == normal, HANG_SECONDS,
               "the window buttons' normal picture")


def wait_for_caption(session, rect, reference, what):
    wait_until(lambda: caption_pixels(session, rect) == reference, HANG_SECONDS, what)


def blank_grid(session, tab):
    """Whether the tab's eight boxes show nothing but their white ground."""
    place = session.window_place()
    screen = session.screen()
    if session.window_place() != place:
        return False
    for number in range(1, 9):
        left, top = session.place_of(tab, number, place)
        if screen.colours(left + 20, top + 20, BOX_SIZE[0] - 40, BOX_SIZE[1] - 40) != {(255, 255, 255)}:
            return False
    return True


def list_shows_the_ring_pages(session, name, looks):
    """Quick find switched off shows page 1 from the list, and each next page the list's next
    eight: these must be the pages the ring showed before, in their order."""
    tab = LIST_TABS[name]
    session.click(*tab["quick_find"], in_page=True)
    session.wait_for_grid(tab["boxes"], looks[0], "quick find switched off did not show the list's page 1")
    for number, look in enumerate(looks[1:], 2):
        session.click(*tab["next"], in_page=True)
        session.wait_for_grid(tab["boxes"], look, "the list's page %d is not the one the ring showed" % number)


def marked_tabs(session):
    """The tab buttons that show the selected tab's ground."""
    screen = session.screen()
    left, top = session.window_place()
    return [name for name, (x, y) in TAB_BUTTONS.items()
            if screen.pixel(left + x - 24, top + y - 18) == SELECTED_TAB]


def close_program(session):
    """A press on the close zone, as a user ends the program; it must end cleanly."""
    session.click(*CLOSE_ZONE)
    session.assertEqual(session.wait_for_exit(), 0)


def open_in_editor(session, number):
    """A left press on a third-list picture, once the editor page has replaced the third list:
    its swatches stand where the grid was."""
    def swatch_colours(screen):
        left, top = session.window_place()
        return screen.colours(left + 6 + 338, top + 56 + 296, 260, 130)
    before = swatch_colours(session.screen())
    session.click_box("sc", number)
    wait_until(lambda: swatch_colours(session.screen()) != before, HANG_SECONDS, "the editor page")


class StartUp(XSession):
    def test_start_up_reads_the_home_site_shows_eight_pictures_and_counts_one_use(self):
        look = self.grid_look("ss")
        self.assertEqual(len(set(look.boxes)), 8, "the eight boxes do not show eight different pictures")
        self.assertTrue(os.path.isdir(os.path.join(self.run_dir, "我的收藏")))
        # A second counter hit may come at any time while the program runs: only once it has
        # ended does the log show that none came.
        close_program(self)
        requests = self.final_requests()
        # The notice and forum pages are read side by side, so either may reach the gallery first.
        self.assertCountEqual(requests[:2], ["/", "/forum"])
        self.assertEqual(requests[2], "/photo/list/?page=1")
        self.assertEqual(picture_numbers(requests, "/img/photo/"), page_of(1, 1))
        self.assertEqual(requests.count("/myutil/count"), 1)
        self.assertEqual(requests[-1], "/myutil/count")


class ListTabs(XSession):
    """Paging, page jump and quick find on each list tab; the first visit loads the tab."""

    def open_tab(self, name):
        """Page 1 of a tab: the home list shown at start, or the first visit into blank boxes."""
        mark = self.log_mark()
        self.click(*TAB_BUTTONS[name])
        tab = LIST_TABS[name]
        if name != "search":
            self.wait_for_requests(mark, tab["pictures"], 8)
            self.assertEqual(self.requests()[mark], tab["list"] + "1", "the first visit loads site page 1")
            self.assertEqual(picture_numbers(self.pictures_since(mark), tab["pictures"]), page_of(1, 1))
        return self.grid_look(tab["boxes"])

    def page_through(self, name):
        tab = LIST_TABS[name]
        first = self.open_tab(name)

        mark = self.log_mark()
        self.click(*tab["next"], in_page=True)
        self.wait_for_requests(mark, tab["pictures"], 8)
        self.assertEqual(picture_numbers(self.pictures_since(mark), tab["pictures"]), page_of(1, 9))
        self.assertNotIn(tab["list"], " ".join(self.requests()[mark:]), "a move within a site page fetched a list")
        second = self.wait_for_other_grid(tab["boxes"], first, "the grid still shows page 1")

        # The first page of site page 2, typed into the jump box and sent with the button.
        wanted = tab["per_site_page"] + 1
        mark = self.log_mark()
        self.click(*tab["jump_box"], in_page=True)
        self.xdotool("type", "--delay", "30", str(wanted))
        self.click(*tab["jump"], in_page=True)
        self.wait_for_requests(mark, tab["pictures"], 8)
        self.assertEqual(self.requests()[mark], tab["list"] + "2")
        self.assertEqual(picture_numbers(self.pictures_since(mark), tab["pictures"]), page_of(2, 1))
        jumped = self.wait_for_other_grid(tab["boxes"], second, "the grid still shows page 2")

        # A page past the end shows the last page.
        mark = self.log_mark()
        self.click(*tab["jump_box"], in_page=True)
        self.xdotool("type", "--delay", "30", "99999")
        self.click(*tab["jump"], in_page=True)
        self.wait_for_requests(mark, tab["pictures"], 8)
        self.assertEqual(self.requests()[mark], tab["list"] + str(tab["last"][0]))
        self.assertEqual(picture_numbers(self.pictures_since(mark), tab["pictures"]), page_of(*tab["last"]))
        self.wait_for_other_grid(tab["boxes"], jumped, "the grid still shows the page jumped to before")

        # And with Enter in the jump box: back to page 2.
        mark = self.log_mark()
        self.click(*tab["jump_box"], in_page=True)
        self.xdotool("type", "--delay", "30", "2")
        self.xdotool("key", "Return")
        self.wait_for_requests(mark, tab["pictures"], 8)
        self.assertEqual(self.requests()[mark], tab["list"] + "1")
        self.assertEqual(picture_numbers(self.pictures_since(mark), tab["pictures"]), page_of(1, 9))
        self.wait_for_grid(tab["boxes"], second, "page 2 looks different the second time")

        if tab["quick_find"]:
            self.quick_find(tab, [first, second])

    def quick_find(self, tab, pages):
        # Ticking fills the ring from site page 1 in the background while the grid keeps page 2;
        # each next page then shows the next eight of that stream without a request of its own.
        mark = self.log_mark()
        self.click(*tab["quick_find"], in_page=True)
        self.wait_for_requests(mark, tab["pictures"], 24)
        self.assertEqual(self.requests()[mark], tab["list"] + "1")
        self.wait_for_grid(tab["boxes"], pages[1], "ticking quick find changed the pictures shown")
        for page in pages:
            self.click(*tab["next"], in_page=True)
            self.wait_for_grid(tab["boxes"], page, "the next page is not the next eight pictures of the ring")

    def test_fast_clicks_on_next_page_keep_the_pages_in_step(self):
        # Clicks that come while a page loads may be dropped, but never shown out of turn: the
        # pages requested follow one another, and one more click shows the page after them.
        for name, tab in LIST_TABS.items():
            mark = self.log_mark()
            self.click(*TAB_BUTTONS[name])
            if name != "search":
                self.wait_for_requests(mark, tab["pictures"], 8)
            self.grid_look(tab["boxes"])
            rest = steady_look(self, *AT_REST)
            left, top = self.window_place()
            x, y = left + PAGE[0] + tab["next"][0], top + PAGE[1] + tab["next"][1]
            mark = self.log_mark()
            self.xdotool("mousemove", x, y, "click", "--repeat", "12", "--delay", "40", "1")
            # Once the program has handled the twelve clicks, a move one of them began may still
            # hold the tab. With the tab at rest again no move is under way and none can begin:
            # every picture shown was asked for.
            wait_for_input_taken(self)
            wait_until(lambda: window_pixels(self, *AT_REST) == rest, HANG_SECONDS, "the tab at rest after the clicks")
            shown = picture_numbers(self.pictures_since(mark), tab["pictures"])
            self.assertTrue(shown, "the clicks showed no page")
            self.assertEqual(len(shown) % 8, 0)
            self.assertEqual(shown, self.pages(tab, 2, len(shown) // 8 + 1))
            mark = self.log_mark()
            self.click(*tab["next"], in_page=True)
            self.wait_for_requests(mark, tab["pictures"], 8)
            self.assertEqual(picture_numbers(self.pictures_since(mark), tab["pictures"]),
                             self.pages(tab, len(shown) // 8 + 2, len(shown) // 8 + 2))

    @staticmethod
    def pages(tab, first, last):
        """(site page, item) of every picture of pages first to last of a list."""
        per = tab["per_site_page"]
        return [((page - 1) // per + 1, (page - 1) % per * 8 + item) for page in range(first, last + 1)
                for item in range(1, 9)]

    def test_search_tab(self):
        self.page_through("search")

    def test_image_set_tab(self):
        self.page_through("sets")

    def test_third_list_tab(self):
        self.page_through("edit")


class TabFirstVisits(XSession):
    def test_each_list_tab_loads_once_and_keeps_its_pictures(self):
        home = self.grid_look("ss")
        for name in ("sets", "edit"):
            tab = LIST_TABS[name]
            mark = self.log_mark()
            self.click(*TAB_BUTTONS[name])
            self.wait_for_requests(mark, tab["pictures"], 8)
            self.assertEqual([r for r in self.requests()[mark:] if "list" in r], [tab["list"] + "1"])
            self.grid_look(tab["boxes"])
        self.click(*TAB_BUTTONS["favourites"])
        wait_until(lambda: marked_tabs(self) == ["favourites"], HANG_SECONDS, "the favourites tab marked")
        mark = self.log_mark()
        for name in ("sets", "edit", "search"):
            self.click(*TAB_BUTTONS[name])
            wait_until(lambda: marked_tabs(self) == [name], HANG_SECONDS, "the %s tab marked" % name)
            self.grid_look(LIST_TABS[name]["boxes"])
        self.wait_for_grid("ss", home, "the search tab lost its pictures")
        # A load a visit started may reach the gallery at any time while the program runs: the
        # log tells that none came only once the program has ended.
        close_program(self)
        requests = self.final_requests()
        self.assertEqual(requests[mark:], [], "a second visit fetched again")
        self.assertEqual([target for target in requests if "list" in target],
                         ["/photo/list/?page=1", LIST_TABS["sets"]["list"] + "1", LIST_TABS["edit"]["list"] + "1"],
                         "a list tab was loaded more than once")

    def test_the_logo_marks_the_search_tab_whichever_page_was_open(self):
        self.grid_look("ss")
        for name in ("sets", "edit", "favourites"):
            self.click(*TAB_BUTTONS[name])
            wait_until(lambda: marked_tabs(self) == [name], HANG_SECONDS, "the %s tab marked" % name)
            mark = self.log_mark()
            self.click(*LOGO)
            self.wait_for_requests(mark, "/img/photo/", 8)
            wait_until(lambda: marked_tabs(self) == ["search"], HANG_SECONDS,
                       "the search tab marked once the logo showed its page, not the " + name + " tab")


class TabPressedDuringStartUp(XSession):
    """A tab pressed while the start-up work has not yet allowed the first visits: the press
    switches at once, and the tab, still on show, loads once they are allowed."""

    def start_program(self):
        # The start-up work waits for the forum page, before it allows the visits, until the
        # tab has been pressed.
        self.gallery.admin("hold", method="POST", target="/forum")
        self.addCleanup(self.gallery.admin, "hold/release", method="POST")
        self.launch_program()

    def test_the_image_set_tab_loads_once_the_start_up_allows_it(self):
        tab = LIST_TABS["sets"]
        wait_until(lambda: self.gallery.admin("hold")[1]["held"] == 1, HANG_SECONDS, "the held forum page")
        self.click(*TAB_BUTTONS["sets"])
        wait_until(lambda: marked_tabs(self) == ["sets"], HANG_SECONDS, "the image-set tab marked")
        self.gallery.admin("hold/release", method="POST")
        self.wait_for_start_up()
        self.wait_for_requests(0, tab["pictures"], 8)
        self.grid_look(tab["boxes"])
        # A second load could follow the first at any time while the program runs: the log
        # tells that none came only once the program has ended.
        close_program(self)
        requests = self.final_requests()
        self.assertEqual(picture_numbers(requests, tab["pictures"]), page_of(1, 1))
        self.assertEqual([target for target in requests if target.startswith(tab["list"])], [tab["list"] + "1"],
                         "the first visit is made once")


class KeywordSearch(XSession):
    def test_a_keyword_shows_its_results(self):
        keyword = "表情 猫"
        home = self.grid_look("ss")
        mark = self.log_mark()
        self.click(*SEARCH_FIELD, in_page=True)
        self.paste(keyword)
        self.xdotool("key", "Return")
        self.wait_for_requests(mark, "/img/search/", 8)
        self.assertEqual(self.requests()[mark], "/search?keyword=%E8%A1%A8%E6%83%85%20%E7%8C%AB")
        self.assertEqual(picture_numbers(self.pictures_since(mark), "/img/search/%d/" % keyword_id(keyword)),
                         page_of(1, 1))
        results = self.wait_for_other_grid("ss", home, "the grid still shows the home list")

        # The next page of results comes from the same first result page.
        mark = self.log_mark()
        self.click(*LIST_TABS["search"]["next"], in_page=True)
        self.wait_for_requests(mark, "/img/search/", 8)
        self.assertEqual(picture_numbers(self.pictures_since(mark), "/img/search/%d/" % keyword_id(keyword)),
                         page_of(1, 9))
        self.wait_for_other_grid("ss", results, "the grid still shows the first page of results")

    def test_a_keyword_without_results_says_so_and_keeps_the_pictures(self):
        home = self.grid_look("ss")
        searched = self.log_mark()
        self.click(*SEARCH_FIELD, in_page=True)
        self.xdotool("type", "--delay", "30", "n0")
        self.click(*SEARCH_BUTTON, in_page=True)
        box = wait_until(lambda: self.other_window(), HANG_SECONDS, "the message box")
        self.assertIn('"信息："', self.x(["xprop", "-id", box, "_NET_WM_NAME"]))
        self.assertEqual(self.requests()[searched:], ["/search?keyword=n0"])
        self.xdotool("key", "Return")
        wait_until(lambda: not self.other_window(), HANG_SECONDS, "the message box to close")
        # The search ends with its box: once the key that closed it has been handled, the
        # pictures on show are the ones it leaves.
        wait_for_input_taken(self)
        self.wait_for_grid("ss", home, "the search without results changed the pictures")
        self.assertEqual(self.pictures_since(searched), [])

        # The home list is still the tab's list, and it still pages.
        mark = self.log_mark()
        self.click(*LIST_TABS["search"]["next"], in_page=True)
        next_page = self.wait_for_requests(mark, "/img/photo/", 8)
        self.assertEqual(picture_numbers(self.pictures_since(mark), "/img/photo/"), page_of(1, 9))
        # Nor did anything else come of the search, however late: the log once the program
        # has ended.
        close_program(self)
        self.assertEqual(self.final_requests()[searched:], ["/search?keyword=n0"] + next_page)

    def test_keys_typed_on_another_tab_do_not_reach_the_search_box(self):
        self.grid_look("ss")
        rest = steady_look(self, *AT_REST)
        self.click(*SEARCH_FIELD, in_page=True)
        self.xdotool("type", "--delay", "30", "ab")
        mark = self.log_mark()
        self.click(*TAB_BUTTONS["sets"])
        self.wait_for_requests(mark, "/img/article/", 8)
        self.grid_look("tt")
        self.xdotool("type", "--delay", "30", "n5")
        self.xdotool("key", "Return")
        # The press on the search tab comes after those keys: once the tab is marked they have
        # been handled, and a search they made holds the tab until its results are on show.
        # With the tab at rest, such a search has reached the gallery.
        self.click(*TAB_BUTTONS["search"])
        wait_until(lambda: marked_tabs(self) == ["search"], HANG_SECONDS, "the search tab marked")
        wait_until(lambda: window_pixels(self, *AT_REST) == rest, HANG_SECONDS, "the search tab at rest")
        self.assertEqual(self.requests("/search"), [], "keys typed on the image-set tab searched the gallery")

    def other_window(self):
        """A visible window of the program other than MainWindow (a message box)."""
        found = self.x(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid)]).split()
        others = [window for window in found if window != self.window and self.geometry(window)[2] > 1]
        return others[0] if others else None


class OneActionAtATime(XSession):
    """A second action made while the first one waits for the gallery: the screen ends with the
    second. The gallery holds the first action's answer until the second has been made."""

    def hold(self, prefix):
        self.gallery.admin("hold", method="POST", target=prefix)
        self.addCleanup(self.gallery.admin, "hold/release", method="POST")

    def wait_for_hold(self):
        wait_until(lambda: self.gallery.admin("hold")[1]["held"] == 1, HANG_SECONDS, "the held request")

    def release(self):
        self.gallery.admin("hold/release", method="POST")

    def test_a_jump_made_while_the_next_page_loads_is_the_page_shown(self):
        tab = LIST_TABS["search"]
        home = self.grid_look("ss")
        mark = self.log_mark()
        self.hold("/img/photo/1/9.")
        self.click(*tab["next"], in_page=True)
        self.wait_for_hold()
        self.click(*tab["jump_box"], in_page=True)
        self.xdotool("type", "--delay", "30", "10")
        self.xdotool("key", "Return")
        self.wait_for_requests(mark, "/img/photo/2/", 8)
        self.release()
        jumped = self.wait_for_other_grid("ss", home, "the grid still shows page 1")
        self.assertEqual(picture_numbers(self.requests("/img/photo/2/"), "/img/photo/"), page_of(2, 9))

        # The next page goes on from the page jumped to.
        mark = self.log_mark()
        self.click(*tab["next"], in_page=True)
        self.wait_for_requests(mark, "/img/photo/", 8)
        self.assertEqual(picture_numbers(self.pictures_since(mark), "/img/photo/"), page_of(2, 17))
        self.wait_for_other_grid("ss", jumped, "the grid still shows the page jumped to")

    def test_keys_typed_after_a_press_on_the_disabled_jump_box_reach_no_box(self):
        tab = LIST_TABS["search"]
        home = self.grid_look("ss")
        mark = self.log_mark()
        self.hold("/search?keyword=dog")
        self.click(*SEARCH_FIELD, in_page=True)
        self.xdotool("type", "--delay", "30", "dog")
        self.click(*SEARCH_BUTTON, in_page=True)
        # While the search waits for the gallery, the paging controls are disabled.
        self.wait_for_hold()
        self.click(*tab["jump_box"], in_page=True)
        self.xdotool("type", "--delay", "30", "40")
        self.xdotool("key", "Return")
        # The search stays held until the program has handled the press and the keys, so that
        # they certainly meet the disabled box.
        wait_for_input_taken(self)
        self.release()
        self.wait_for_requests(mark, "/img/search/", 8)
        results = self.wait_for_other_grid("ss", home, "the grid still shows the home list")
        # The next page comes after those keys: once it has reached the gallery, so would a
        # search or a jump that they had made.
        mark = self.log_mark()
        self.click(*tab["next"], in_page=True)
        self.wait_for_requests(mark, "/img/search/", 8)
        self.assertEqual(self.requests("/search"), ["/search?keyword=dog"], "the keys reached the search box")
        self.assertEqual(picture_numbers(self.pictures_since(mark), "/img/search/%d/" % keyword_id("dog")),
                         page_of(1, 9))
        self.wait_for_other_grid("ss", results, "the grid still shows the first page of results")

    def test_a_message_box_belongs_to_the_main_window_and_holds_its_clicks(self):
        self.grid_look("ss")
        mark = self.log_mark()
        self.click(*SEARCH_FIELD, in_page=True)
        self.xdotool("type", "--delay", "30", "n0")
        self.click(*SEARCH_BUTTON, in_page=True)
        box = wait_until(lambda: KeywordSearch.other_window(self), HANG_SECONDS, "the message box")
        owner = self.x(["xprop", "-id", box, "WM_TRANSIENT_FOR"]).rsplit("#", 1)[-1].strip()
        self.assertEqual(int(owner, 16), int(self.window), "the box is the main window's")

        # A click on the main window does not reach its tabs, and the box stays above it.
        self.click(*TAB_BUTTONS["sets"])
        stacking = self.x(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"]).rsplit("#", 1)[-1]
        order = [int(window, 16) for window in stacking.replace(" ", "").split(",") if window]
        self.assertGreater(order.index(int(box)), order.index(int(self.window)), "the box went below")
        self.assertEqual(KeywordSearch.other_window(self), box)

        self.xdotool("windowactivate", "--sync", box, "key", "Return")
        wait_until(lambda: not KeywordSearch.other_window(self), HANG_SECONDS, "the message box to close")
        # Nor was the click kept for later: the next tab press is the first to load a list.
        self.click(*TAB_BUTTONS["edit"])
        self.wait_for_requests(mark, "/img/zz/", 8)
        close_program(self)
        self.assertEqual([target for target in self.final_requests()[mark:] if target.startswith("/article/")], [],
                         "the click on the image-set tab was kept for later")

    def test_the_logo_leaves_the_local_editor_for_the_home_list(self):
        home = self.grid_look("ss")
        self.click(*TAB_BUTTONS["edit"])
        self.grid_look("sc")
        open_in_editor(self, 2)
        mark = self.log_mark()
        self.click(*LOGO)
        self.wait_for_requests(mark, "/img/photo/", 8)
        self.wait_for_grid("ss", home, "the home list's first page is not on the screen")


class QuickFindInTheBackground(XSession):
    """A tab's first page through the quick-find ring: only its first eight pictures are
    downloaded while the tab is held, and the rest of the list page, then the site pages after
    it, come into the ring on a worker. The gallery holds the ring's 17th picture, so that the
    next page (its pictures 9 to 16) shows while the worker certainly still waits for it."""

    forum = None  # a gallery of its own for the forum page, for a case that holds it there

    def start_program(self):
        """Each case starts the program itself: with a settings file and a hold from the start,
        or as a user starts it for the first time."""

    def start_with(self, held, search_quick_find=False, sets_quick_find=False):
        write_settings(self.run_dir, search_quick_find, sets_quick_find)
        OneActionAtATime.hold(self, held)
        self.launch_program()

    def program_env(self):
        env = super().program_env()
        if self.forum is not None:
            env["MEMEFINDER_FORUM_URL"] = "http://127.0.0.1:%d/forum" % self.forum.info["http_port"]
        return env

    def still_held(self):
        self.assertEqual(self.gallery.admin("hold")[1]["held"], 1, "the held picture was answered")

    def balloon(self):
        """The place of a window of the program besides MainWindow, shown now: the balloon."""
        found = self.x(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid)]).split()
        for window in found:
            place = self.geometry(window) if window != self.window else None
            if place is not None and place[2] > 1:
                return place
        return None

    def next_page_while_held(self, name, shown):
        tab = LIST_TABS[name]
        self.click(*tab["next"], in_page=True)
        look = self.wait_for_other_grid(tab["boxes"], shown, "the next page waited for the rest of the list page")
        self.still_held()
        return look

    def test_a_search_shows_its_next_page_while_the_rest_of_its_results_download(self):
        tab = LIST_TABS["search"]
        XSession.start_program(self)
        home = self.grid_look("ss")
        self.click(*tab["quick_find"], in_page=True)
        folder = "/img/search/%d/" % keyword_id("dog")
        OneActionAtATime.hold(self, folder + "1/17.")
        mark = self.log_mark()
        self.type_into(*SEARCH_FIELD, "dog")
        OneActionAtATime.wait_for_hold(self)
        first = self.wait_for_other_grid("ss", home, "the grid still shows the home list")
        self.assertEqual(picture_numbers(self.pictures_since(mark), folder), pictures_of(1, 1, 17))
        second = self.next_page_while_held("search", first)

        # The ring holds nothing more while the 17th picture is held: a press says so in a
        # balloon by the pointer, and the page stays.
        def balloon_after_a_press():
            self.click(*tab["next"], in_page=True)
            return self.balloon()
        left, top, width, height = wait_until(balloon_after_a_press, HANG_SECONDS, "a balloon after a press")
        window_left, window_top = self.window_place()
        x, y = window_left + PAGE[0] + tab["next"][0], window_top + PAGE[1] + tab["next"][1]
        self.assertTrue(left <= x < left + width and top <= y <= top + height,
                        "the balloon at %s is not by the pointer at %s" % ((left, top, width, height), (x, y)))
        # A press sent before the balloon showed may still wait in the program: the picture
        # stays held until every press has been handled, so that none of them finds the ring
        # filled, and what they did to the page is on the screen.
        wait_for_input_taken(self)
        self.wait_for_grid("ss", second, "a press without eight pictures ready changed the page")
        self.still_held()

        OneActionAtATime.release(self)
        self.wait_for_requests(mark, folder + "1/25.", 1)
        self.click(*tab["next"], in_page=True)
        third = self.wait_for_other_grid("ss", second, "the grid still shows page 2")
        # The rest of the first result page, then result page 2.
        page_two = "/search?type=photo&more=1&keyword=dog&page=2"
        self.wait_for_requests(mark, page_two, 1)
        targets = self.requests()[mark:]
        self.assertEqual(picture_numbers(targets[:targets.index(page_two)], folder), pictures_of(1, 1, 72))
        list_shows_the_ring_pages(self, "search", [first, second, third])

    def test_the_start_up_shows_the_next_page_while_the_rest_of_the_home_list_downloads(self):
        self.start_with("/img/photo/1/17.", search_quick_find=True)
        # The start-up work goes on to its end, the usage count, while the ring waits.
        self.wait_for_start_up()
        OneActionAtATime.wait_for_hold(self)
        first = self.grid_look("ss")
        self.assertEqual(picture_numbers(self.requests(), "/img/photo/"), pictures_of(1, 1, 17))
        second = self.next_page_while_held("search", first)
        OneActionAtATime.release(self)
        self.wait_for_requests(0, "/photo/list/?page=2", 1)
        targets = self.requests()
        self.assertEqual(picture_numbers(targets[:targets.index("/photo/list/?page=2")], "/img/photo/"),
                         pictures_of(1, 1, 64))
        list_shows_the_ring_pages(self, "search", [first, second])

    def test_the_image_set_tab_pressed_during_start_up_keeps_no_other_load_waiting(self):
        tab = LIST_TABS["sets"]
        # The forum page comes from a gallery of its own that holds it, so that the start-up
        # waits before it allows the first visits while the first gallery holds the ring's
        # picture.
        self.forum = GalleryServer()
        self.addCleanup(self.forum.stop)
        self.forum.admin("hold", method="POST", target="/forum")
        self.addCleanup(self.forum.admin, "hold/release", method="POST")
        self.start_with(tab["pictures"] + "1/17.", sets_quick_find=True)
        wait_until(lambda: self.forum.admin("hold")[1]["held"] == 1, HANG_SECONDS, "the held forum page")
        self.click(*TAB_BUTTONS["sets"])
        wait_until(lambda: marked_tabs(self) == ["sets"], HANG_SECONDS, "the image-set tab marked")
        self.forum.admin("hold/release", method="POST")

        # The image-set tab's first eight, then the home list and its first eight, and the
        # start-up's end, while the ring waits for the 17th picture of the image sets.
        self.wait_for_start_up()
        self.wait_for_requests(0, "/img/photo/", 8)
        OneActionAtATime.wait_for_hold(self)
        requests = self.requests()
        self.assertEqual([target for target in requests if "/list/" in target],
                         [tab["list"] + "1", "/photo/list/?page=1"])
        home_list = requests.index("/photo/list/?page=1")
        self.assertEqual(picture_numbers(requests[:home_list], tab["pictures"])[:8], page_of(1, 1),
                         "the home list was asked for before the image-set tab's first eight")
        self.assertEqual(picture_numbers(requests, tab["pictures"]), pictures_of(1, 1, 17))
        self.assertEqual(picture_numbers(requests, "/img/photo/"), page_of(1, 1))
        first = self.grid_look("tt")
        second = self.next_page_while_held("sets", first)
        self.click(*TAB_BUTTONS["search"])
        self.grid_look("ss")
        self.still_held()

        OneActionAtATime.release(self)
        self.wait_for_requests(0, tab["list"] + "2", 1)
        requests = self.requests()
        self.assertEqual(picture_numbers(requests[:requests.index(tab["list"] + "2")], tab["pictures"]),
                         pictures_of(1, 1, 40))
        self.click(*TAB_BUTTONS["sets"])
        self.wait_for_grid("tt", second, "the image-set tab lost its page")
        list_shows_the_ring_pages(self, "sets", [first, second])


class QuickFindRingOrder(XSession):
    """A ring's pages come in the order of its list. A ring has one fill at a time: a reset
    (quick find switched on again, a new search) ends the fill under way, which then puts
    nothing more into the ring and takes no further site page, so a page of eight never mixes
    two site pages."""

    def test_quick_find_switched_on_again_while_the_ring_fills(self):
        tab = LIST_TABS["sets"]
        # The list's own pages to compare the ring's with: 1 to 5 make site page 1, and 6 begins
        # site page 2.
        looks = [ListTabs.open_tab(self, "sets")]
        for page in range(2, 6):
            mark = self.log_mark()
            self.click(*tab["next"], in_page=True)
            self.wait_for_requests(mark, tab["pictures"], 8)
            looks.append(self.wait_for_other_grid("tt", looks[-1], "the grid still shows page %d" % (page - 1)))
            if page == 2:
                page_two_label = steady_caption(self, PAGE_LABEL)
        mark = self.log_mark()
        jump_to(self, tab, 6)
        self.wait_for_requests(mark, tab["pictures"], 8)
        self.assertEqual(picture_numbers(self.pictures_since(mark), tab["pictures"]), page_of(2, 1))
        looks.append(self.wait_for_other_grid("tt", looks[-1], "the grid still shows page 5"))

        # On: a fill of the ring from site page 1 begins, and the gallery holds its third picture.
        OneActionAtATime.hold(self, tab["pictures"] + "1/3.")
        self.click(*tab["quick_find"], in_page=True)
        OneActionAtATime.wait_for_hold(self)
        # Off: the list's page 1.
        mark = self.log_mark()
        self.click(*tab["quick_find"], in_page=True)
        self.wait_for_requests(mark, tab["pictures"], 8)
        self.wait_for_grid("tt", looks[0], "quick find switched off did not show page 1")
        # On again while the first fill waits: a new fill begins. The gallery answers slowly,
        # so that the first fill, once let go, meets the new one still under way.
        self.gallery.admin("delay", method="POST", response_ms="100")
        self.addCleanup(self.gallery.admin, "delay", method="POST", response_ms="0")
        mark = self.log_mark()
        self.click(*tab["quick_find"], in_page=True)
        self.wait_for_requests(mark, tab["pictures"] + "1/2.", 1)
        OneActionAtATime.release(self)
        self.wait_for_requests(mark, tab["pictures"] + "1/12.", 1)
        self.gallery.admin("delay", method="POST", response_ms="0")
        self.wait_for_requests(mark, tab["pictures"] + "2/40.", 1)
        self.assertEqual(list_steps(self.requests()[mark:], tab["list"], tab["pictures"]),
                         [tab["list"] + "1"] + pictures_of(1, 1, 40) + [tab["list"] + "2"] + pictures_of(2, 1, 40),
                         "the ring was filled by more than one fill")

        # The ring's pages from page 2 on: site page 1 in its order, then site page 2.
        for number, look in enumerate(looks, 2):
            self.click(*tab["next"], in_page=True)
            self.wait_for_grid("tt", look, "the ring's page %d is not the list's page %d" % (number, number - 1))
            if number == 2:
                wait_for_caption(self, PAGE_LABEL, page_two_label, "the page label does not say page 2")

    def test_a_search_made_while_the_ring_fills_and_a_jump_after_it(self):
        tab = LIST_TABS["search"]
        home = self.grid_look("ss")
        self.click(*tab["quick_find"], in_page=True)
        # The first search's fill reads the rest of its first result page and waits, held, for
        # result page 2.
        OneActionAtATime.hold(self, "/search?type=photo&more=1&keyword=dog&page=2")
        self.type_into(*SEARCH_FIELD, "dog")
        OneActionAtATime.wait_for_hold(self)
        dog = self.wait_for_other_grid("ss", home, "the grid still shows the home list")
        cow = "/img/search/%d/" % keyword_id("cow")
        page_two = "/search?type=photo&more=1&keyword=cow&page=2"
        mark = self.log_mark()
        self.type_into(*SEARCH_FIELD, "cow")
        self.wait_for_requests(mark, cow + "1/1.", 1)
        OneActionAtATime.release(self)
        # Its first eight into the boxes; the rest of the page and result page 2 until the ring
        # is full (128).
        self.wait_for_requests(mark, cow + "2/64.", 1)
        self.assertEqual(list_steps(self.requests()[mark:], "/search", cow),
                         ["/search?keyword=cow"] + pictures_of(1, 1, 72) + [page_two] + pictures_of(2, 1, 64),
                         "the ring was filled by more than one fill")
        looks = [self.wait_for_other_grid("ss", dog, "the grid still shows the first search's results")]
        for number in (2, 3):
            self.click(*tab["next"], in_page=True)
            looks.append(self.wait_for_other_grid("ss", looks[-1], "the grid still shows page %d" % (number - 1)))

        # A jump shows its page from the list; the ring starts again after it.
        mark = self.log_mark()
        jump_to(self, tab, 10)
        self.wait_for_requests(mark, cow + "2/17.", 1)
        self.assertEqual(list_steps(self.requests()[mark:], "/search", cow)[:18],
                         [page_two] + pictures_of(2, 1, 17))
        jumped = self.wait_for_other_grid("ss", looks[-1], "the grid still shows page 3")
        self.click(*tab["next"], in_page=True)
        after_jump = self.wait_for_other_grid("ss", jumped, "the grid still shows the page jumped to")

        list_shows_the_ring_pages(self, "search", looks)
        jump_to(self, tab, 11)
        self.wait_for_grid("ss", after_jump, "the page after the one jumped to is not the list's page 11")


class PageWithoutPictures(XSession):
    """Site page 1 of the home list holds only 56 pictures: pages 1 to 7 are whole, page 8
    has none. That page shows blank and done, and the next move goes on from it."""

    def start_program(self):
        self.gallery.admin("short", method="POST", target="/photo/list/?page=1", pictures="56")
        self.addCleanup(self.gallery.admin, "short", method="POST", target="")
        super().start_program()

    def test_a_page_the_list_holds_nothing_for_shows_blank_and_the_next_page_goes_on(self):
        tab = LIST_TABS["search"]
        home = self.grid_look("ss")
        # Pages 9 and 8 as the jump shows them, to compare the next pages with.
        mark = self.log_mark()
        jump_to(self, tab, 9)
        self.wait_for_requests(mark, "/img/photo/", 8)
        self.assertEqual(self.requests()[mark], "/photo/list/?page=2")
        ninth = self.wait_for_other_grid("ss", home, "the grid still shows page 1")
        ninth_label = steady_caption(self, PAGE_LABEL)
        mark = self.log_mark()
        jump_to(self, tab, 8)
        wait_until(lambda: blank_grid(self, "ss"), HANG_SECONDS, "page 8 shown blank")
        self.assertEqual(self.requests()[mark:], ["/photo/list/?page=1"])
        eighth_label = steady_caption(self, PAGE_LABEL)
        self.assertNotEqual(eighth_label, ninth_label)
        mark = self.log_mark()
        jump_to(self, tab, 7)
        self.wait_for_requests(mark, "/img/photo/", 8)
        self.assertEqual(picture_numbers(self.pictures_since(mark), "/img/photo/"), page_of(1, 49))
        self.grid_look("ss")
        done = steady_caption(self, STATUS_LABEL)

        # From page 7 the next page is page 8: blank, done, and nothing asked of the gallery.
        mark = self.log_mark()
        self.click(*tab["next"], in_page=True)
        wait_until(lambda: blank_grid(self, "ss"), HANG_SECONDS, "page 8 shown blank")
        wait_for_caption(self, PAGE_LABEL, eighth_label, "the page label does not say page 8")
        wait_for_caption(self, STATUS_LABEL, done, "the status does not say the page is done")
        self.assertEqual(self.requests()[mark:], [], "a move within a site page asked the gallery")

        # And the next one goes on: site page 2's first eight, as page 9.
        mark = self.log_mark()
        self.click(*tab["next"], in_page=True)
        self.wait_for_requests(mark, "/img/photo/", 8)
        self.assertEqual(self.requests()[mark], "/photo/list/?page=2")
        self.assertEqual(picture_numbers(self.pictures_since(mark), "/img/photo/"), page_of(2, 1))
        self.wait_for_grid("ss", ninth, "the page after page 8 is not page 9")
        wait_for_caption(self, PAGE_LABEL, ninth_label, "the page label does not say page 9")


class PicturesOut(XSession):
    run_folder_name = "表情 工具 #1%20"  # blanks, Chinese and URL-like characters in the path

    def favourites(self):
        return os.path.join(self.run_dir, "我的收藏")

    def test_a_gif_and_a_still_picture_go_to_the_clipboard(self):
        self.grid_look("ss")
        gif = self.gallery.fetch("/img/photo/1/1.gif")[2]
        self.assertTrue(gif.startswith(b"GIF"))
        self.click_box("ss", 1)
        wait_until(lambda: "image/gif" in self.clipboard_targets(), HANG_SECONDS, "a GIF on the clipboard")
        self.assertEqual(self.clipboard("image/gif"), gif, "another program reads other bytes than the GIF's")
        self.assertEqual(read_bytes(self.favourites(), "缓存1.gif"), gif)
        # File managers and chat programs take the GIF as a file: the address must lead to it.
        uri = self.clipboard("text/uri-list").decode("ascii").strip()
        self.assertTrue(uri.startswith("file://"), uri)
        self.assertEqual(urllib.parse.unquote(uri[len("file://"):]), os.path.join(self.favourites(), "缓存1.gif"))

        png = self.gallery.fetch("/img/photo/1/2.png")[2]
        self.click_box("ss", 2)
        wait_until(lambda: "image/gif" not in self.clipboard_targets()
                   and "image/png" in self.clipboard_targets(), HANG_SECONDS, "a still picture on the clipboard")
        pasted = self.clipboard("image/png")
        self.assertTrue(pasted.startswith(b"\x89PNG"))
        self.assertEqual(png_size(pasted), png_size(png))
        self.assertEqual(sorted(os.listdir(self.favourites())), ["缓存1.gif"])

    def test_a_right_press_saves_a_favourite(self):
        self.grid_look("ss")
        for number, extension in ((1, ".gif"), (2, ".jpg"), (3, ".jpg")):
            before = saved_files(self.favourites())
            self.click_box("ss", number, button=3)
            added = wait_until(lambda: saved_files(self.favourites()) - before, HANG_SECONDS, "a new favourite")
            self.assertEqual(len(added), 1)
            name = added.pop()
            self.assertTrue(name.endswith(extension), name)
            original = [p for p in self.requests("/img/photo/1/%d." % number)][0]
            self.assertEqual(read_bytes(self.favourites(), name), self.gallery.fetch(original)[2])
            time.sleep(0.01)  # names are time stamps to the millisecond


def png_pixels(data):
    """The rows of an 8-bit RGB or RGBA PNG without interlace, as lists of pixel tuples."""
    width, height = png_size(data)
    at, packed = 8, b""
    while at < len(data):
        length, kind = int.from_bytes(data[at:at + 4], "big"), data[at + 4:at + 8]
        if kind == b"IHDR":
            depth, colour, interlace = data[at + 16], data[at + 17], data[at + 20]
            assert depth == 8 and colour in (2, 6) and interlace == 0, (depth, colour, interlace)
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            packed += data[at + 8:at + 8 + length]
        at += 12 + length
    raw, stride, rows, previous = zlib.decompress(packed), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up, up_left = previous[x], previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - up_left
                nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - up_left), 2, up_left))
                line[x] = (line[x] + nearest[2]) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return rows


def png_size(data):
    """(width, height) from a PNG's header."""
    assert data[12:16] == b"IHDR", data[:32]
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


class Editor(XSession):
    def test_a_picture_with_a_caption_is_copied(self):
        self.click(*TAB_BUTTONS["edit"])
        self.grid_look("sc")
        mark = self.log_mark()
        open_in_editor(self, 2)  # a still picture: a GIF goes on moving in the editor
        self.click(190, 440, in_page=True)  # 完成 without a caption
        plain = wait_until(lambda: self.clipboard("image/png"), HANG_SECONDS, "the plain picture on the clipboard")

        self.click(470, 188, in_page=True)  # the caption box
        self.xdotool("type", "--delay", "30", "hello")
        self.click(60, 120, in_page=True)  # on the picture: the caption goes there
        self.click(190, 440, in_page=True)
        captioned = wait_until(lambda: (lambda data: data if data and data != plain else None)(
            self.clipboard("image/png")), HANG_SECONDS, "the captioned picture on the clipboard")
        self.assertEqual(png_size(captioned), png_size(plain))
        # The caption changed a small part of the picture, beginning near the press (26,24 into
        # the box; the picture sits centred in it).
        width, height = png_size(plain)
        changed = [(x, y) for y, (a, b) in enumerate(zip(png_pixels(plain), png_pixels(captioned)))
                   for x in range(len(a)) if a[x] != b[x]]
        self.assertTrue(changed, "the copied picture carries no caption")
        self.assertLess(len(changed), width * height // 20, "more than the caption changed")
        self.assertTrue(14 <= min(x for x, _ in changed) < 60, min(changed))
        self.assertTrue(16 <= min(y for _, y in changed) < 70, min(changed, key=lambda at: at[1]))
        close_program(self)
        self.assertEqual([target for target in self.final_requests()[mark:] if target.startswith("/img/")], [],
                         "the editor fetched the picture again")


class WindowChrome(XSession):
    def test_minimise_drag_and_top_edge_hide_and_reveal(self):
        self.click(*MINIMISE_ZONE)
        wait_until(lambda: "Iconic" in self.wm_state(), HANG_SECONDS, "the window minimised")
        self.assertIn("_NET_WM_STATE_HIDDEN", self.wm_state())
        self.xdotool("windowactivate", "--sync", self.window)
        wait_until(lambda: "Normal" in self.wm_state(), HANG_SECONDS, "the window restored")

        left, top = self.window_place()
        x, y = left + DRAG_STRIP[0], top + DRAG_STRIP[1]
        self.xdotool("mousemove", x, y, "sleep", "0.2", "mousedown", "1", "sleep", "0.2", "mousemove", x + 40,
                     y + 20, "sleep", "0.1", "mousemove", x + 150, y + 90, "sleep", "0.2", "mouseup", "1")
        wait_until(lambda: self.window_place() == (left + 150, top + 90), HANG_SECONDS, "the window dragged")

        # Dragged to the top edge and left by the pointer: it slides up and leaves a strip.
        left, top = self.window_place()
        x, y = left + DRAG_STRIP[0], top + DRAG_STRIP[1]
        self.xdotool("mousemove", x, y, "sleep", "0.2", "mousedown", "1", "sleep", "0.2", "mousemove", x, y - 40,
                     "sleep", "0.1", "mousemove", x, y - top, "sleep", "0.2", "mouseup", "1")
        wait_until(lambda: self.window_place() == (left, 0), HANG_SECONDS, "the window at the top edge")
        self.xdotool("mousemove", 1000, 700)
        wait_until(lambda: self.map_state() != "IsViewable", HANG_SECONDS, "the window hidden at the top")
        strip = wait_until(self.dock_strip, HANG_SECONDS, "the strip at the top edge")
        self.assertEqual(self.geometry(strip), (left, 0, 653, 1))

        # The pointer on the strip is on the revealed window too, so the next tick of the timer
        # (a second) takes top-most away again: the state is recorded, not polled.
        wm_states = self.spy_wm_state()
        self.xdotool("mousemove", left + 100, 0)
        wait_until(lambda: self.map_state() == "IsViewable" and self.window_place() == (left, 0), HANG_SECONDS,
                   "the window back at the top edge")
        self.assertIsNone(self.dock_strip())
        self.assertIn("_NET_WM_STATE_ABOVE", wm_states(), "the revealed window is not on top")
        self.grid_look("ss")
        # With the pointer on it, the window stays and gives up its place on top.
        self.xdotool("mousemove", left + 300, 300)
        wait_until(lambda: "_NET_WM_STATE_ABOVE" not in self.wm_state(), HANG_SECONDS, "the window to leave the top")
        self.assertEqual(self.window_place(), (left, 0))
        self.assertEqual(self.map_state(), "IsViewable")

    def dock_strip(self):
        found = self.x(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid)]).split()
        strips = [window for window in found if (self.geometry(window) or (0, 0, 0, 0))[2:] == (653, 1)]
        return strips[0] if strips else None


class CloseAndStartAgain(XSession):
    def test_the_close_zone_ends_the_program_and_the_next_start_keeps_the_settings(self):
        self.grid_look("ss")
        favourites = os.path.join(self.run_dir, "我的收藏")
        self.click_box("ss", 1)  # a GIF copy leaves a temporary file until the close
        self.click_box("ss", 1, button=3)
        wait_until(lambda: len(saved_files(favourites)) == 2, HANG_SECONDS, "a temporary GIF and a favourite")
        self.click(*LIST_TABS["search"]["quick_find"], in_page=True)
        self.click(*TAB_BUTTONS["sets"])
        self.grid_look("tt")
        mark = self.log_mark()
        self.click(*LIST_TABS["sets"]["quick_find"], in_page=True)
        self.wait_for_requests(mark, "/article/list/?page=1", 1)
        self.click(*CLOSE_ZONE)
        self.assertEqual(self.wait_for_exit(), 0)
        settings = read_bytes(self.run_dir, "QX_scdz.ini").decode("gbk")
        self.assertIn("[快速找图]\r\n值=真\r\n", settings)
        self.assertIn("[套图快速找图]\r\n值=真\r\n", settings)
        self.assertIn("[收藏]\r\n地址=%s\r\n" % favourites, settings)
        kept = os.listdir(favourites)
        self.assertEqual(len(kept), 1, "the temporary GIF outlived the program, or the favourite went")
        self.assertTrue(kept[0].endswith(".gif") and not kept[0].startswith("缓存"), kept)

        # Quick find comes back on in both tabs: their rings fill past site page 1 unasked.
        self.gallery.clear_log()
        self.start_program()
        self.grid_look("ss")
        self.wait_for_requests(0, "/photo/list/?page=2", 1)
        self.click(*TAB_BUTTONS["sets"])
        self.grid_look("tt")
        self.wait_for_requests(0, "/article/list/?page=2", 1)
        self.click(*CLOSE_ZONE)
        self.assertEqual(self.wait_for_exit(), 0)
        self.assertEqual(read_bytes(self.run_dir, "QX_scdz.ini").decode("gbk"), settings)
        self.assertEqual(os.listdir(favourites), kept)


if __name__ == "__main__":
    unittest.main()
