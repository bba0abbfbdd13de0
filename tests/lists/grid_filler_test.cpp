// The one grid filler, through the third list's controls of the real MainWindow: which
// lists fill the grid, how addresses are completed, a failed download, and the steps of the
// progress bar while the eight downloads run, as the page 1 of a list the tab has just taken.
#include <QTimer>
#include <utility>

#include "app/lists/grid_filler.h"
#include "runtime/pictures.h"
#include "list_tabs_fixture.h"

namespace {

class GridFillerTest : public ListTabsTest {
 protected:
  static GbkText Address(const GalleryPicture& picture, const std::string& origin = "") {
    return GbkText((origin.empty() ? "//127.0.0.1:" + std::to_string(Gallery().HttpPort()) : origin) + picture.Path());
  }
  // Items 1..count of a site page of the third list, as the page writes them.
  static TextArray ZzList(int site_page, int count) {
    TextArray urls;
    for (int i = 1; i <= count; ++i) urls.Append(Address({"zz", site_page, i}));
    return urls;
  }
  // The filler as a load of its own on the third list's grid, page 1 of 66 still to come.
  static void Fill(const TextArray& urls, int32_t start) {
    WriteTabState(kEditTab, ListTabState{.page = 1, .site_page = 1, .page_count = 66});
    const GridTurn turn = GridTurn::Take(kEditTab);
    turn.MarkLoading();
    EXPECT_TRUE(FillGrid(kEditTab, urls, start, turn));
  }
};

TEST_F(GridFillerTest, AListEndingInsideThePageShowsWhatItHoldsAndAPageWithNothingShowsAsMissing) {
  Fill(ZzList(2, 16), 9);
  EXPECT_TRUE(GridShows(kEditGrid, "zz", 2, 9));
  EXPECT_EQ(PropertyReadInt(MainWindow, kEditGrid.progress_bar, Property::kProgressPosition), 100);
  EXPECT_EQ(Caption(kEditGrid.status_label), "完毕");

  EXPECT_EQ(Caption(kEditTab.page_label), "1/66") << "the labels come with the pictures";

  // Items 10 to 16: seven pictures and a blank box, as on the last page of a search.
  Fill(ZzList(3, 16), 10);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(Box(kEditGrid, k).Bytes(), PictureBytes({"zz", 3, 10 + k})) << k + 1;
  EXPECT_TRUE(Box(kEditGrid, 7).IsEmpty());
  EXPECT_EQ(Caption(kEditGrid.status_label), "完毕");

  // Nothing from the start on (a list page that could not be read), or a start below 1: none
  // of the previous page's pictures stays under labels that name this one, and the tab says
  // the load failed.
  for (const auto& [urls, start] : {std::pair{ZzList(3, 8), 9}, std::pair{TextArray(), 1}, std::pair{ZzList(3, 16), 0}}) {
    Fill(ZzList(2, 16), 9);
    Gallery().ClearLog();
    Fill(urls, start);
    for (int k = 0; k < 8; ++k) EXPECT_TRUE(Box(kEditGrid, k).IsEmpty()) << "box " << k + 1;
    EXPECT_EQ(Caption(kEditTab.page_label), "1/66");
    EXPECT_EQ(PropertyReadInt(MainWindow, kEditGrid.progress_bar, Property::kProgressPosition), 100);
    EXPECT_EQ(Caption(kEditGrid.status_label), "载入失败");
    EXPECT_EQ(ReadTabState(kEditTab).view, PageView::kMissing);
    EXPECT_TRUE(LoggedTargets(Gallery(), IsPictureRequest).empty());
  }
}

TEST_F(GridFillerTest, AddressesAreCompletedAndAFailedDownloadLeavesOnlyItsBoxBlank) {
  TextArray urls = ZzList(4, 8);
  urls.At(2) = Address({"zz", 4, 2}, "HTTPS://127.0.0.1:" + std::to_string(Gallery().HttpsPort()));
  urls.At(3) = Address({"zz", 4, 3}, "http://127.0.0.1:" + std::to_string(GalleryServer::ClosedPort()));
  for (int i = 1; i <= 8; ++i) PictureBytes({"zz", 4, i});
  Gallery().ClearLog();
  Fill(urls, 1);
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k + 1);
    if (k == 2) {
      EXPECT_TRUE(Box(kEditGrid, k).IsEmpty());
    } else {
      EXPECT_EQ(Box(kEditGrid, k).Bytes(), PictureBytes({"zz", 4, k + 1}));
    }
  }
  const auto pictures = LoggedTargets(Gallery(), IsPictureRequest);
  EXPECT_EQ(pictures.size(), 7u) << "the two-slash addresses went to the plain port, HTTPS:// to TLS";
}

// A picture whose download breaks off, closes or stalls in its body leaves its box blank, the
// other seven show, and the next fill shows all eight again.
class BrokenPictureTest : public GridFillerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BrokenPictureTest, OnlyItsBoxStaysBlankAndTheNextFillRecovers) {
  TextArray urls = ZzList(6, 8);
  urls.At(5) = GbkText(Gallery().HttpUrl(GetParam()));
  for (int i = 1; i <= 8; ++i) PictureBytes({"zz", 6, i});
  Fill(urls, 1);
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k + 1);
    if (k == 4) {
      // The box holds what arrived, which draws nothing.
      EXPECT_TRUE(runtime_detail::DecodeKitPicture(Box(kEditGrid, k)).isNull());
    } else {
      EXPECT_EQ(Box(kEditGrid, k).Bytes(), PictureBytes({"zz", 6, k + 1}));
    }
  }
  Fill(ZzList(6, 8), 1);
  EXPECT_EQ(Box(kEditGrid, 4).Bytes(), PictureBytes({"zz", 6, 5}));
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenPictureTest,
                         ::testing::Values("/fault/reset", "/fault/stall-body?ms=500", "/fault/close",
                                           "/fault/trickle?ms=20&bytes=10"),
                         [](const auto& info) {
                           std::string name = std::string(info.param).substr(7);
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST_F(GridFillerTest, TheBarStepsPerDownloadAndTheBoxesChangeTogetherAtTheEnd) {
  // A gallery that answers slowly, so that the window's messages run during every download and
  // a timer sees each step of the bar.
  GalleryServer slow({"--response-delay-ms", "40"});
  TextArray urls;
  for (int i = 1; i <= 8; ++i) urls.Append(GbkText(slow.HttpUrl(GalleryPicture{"zz", 5, i}.Path())));
  Fill(ZzList(1, 8), 1);
  const ByteArray before = Box(kEditGrid, 0);

  std::vector<int> positions{100};
  bool boxes_changed_early = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const int position = PropertyReadInt(MainWindow, kEditGrid.progress_bar, Property::kProgressPosition);
    if (position != positions.back()) positions.push_back(position);
    if (Box(kEditGrid, 0) != before) boxes_changed_early = true;
  });
  watch.start(1);
  Fill(urls, 1);
  watch.stop();
  positions.push_back(PropertyReadInt(MainWindow, kEditGrid.progress_bar, Property::kProgressPosition));
  // 90 follows the last download and stands only until the boxes and 100 are written in the
  // same step, with no message run between them.
  EXPECT_EQ(positions, (std::vector<int>{100, 10, 20, 30, 40, 50, 60, 70, 80, 100}));
  EXPECT_FALSE(boxes_changed_early);
  EXPECT_EQ(Box(kEditGrid, 7).Bytes(), RawGet(slow, GalleryPicture{"zz", 5, 8}.Path()));
  EXPECT_EQ(Caption(kEditGrid.status_label), "完毕");
}

}  // namespace
