"""The gallery's pictures decode as what their names say and differ from one another."""

import io
import unittest

from PIL import Image

import page_rules
from gallery_fixture import module_server

server = None  # the module's server while its tests run
setUpModule, tearDownModule = module_server(globals())


def picture(address):
    """Fetches a picture the way the application does: "http:" before an address without it."""
    scheme = "https" if address.startswith("https:") else "http"
    path = "/" + address.split("//", 1)[1].split("/", 1)[1]
    status, headers, body = server.fetch(path, scheme=scheme)
    assert status == 200, (address, status)
    return dict(headers)["Content-Type"], body


class PictureTest(unittest.TestCase):
    # (extension, content type, Pillow format, at least this many frames)
    FORMATS = {"gif": ("image/gif", "GIF", 2), "png": ("image/png", "PNG", 1),
               "jpg": ("image/jpeg", "JPEG", 1)}

    def test_pictures_of_a_page_decode_as_named(self):
        for page in ("/photo/list/?page=2", "/search?keyword=n20"):
            scheme = "https" if page.startswith("/search") else "http"
            # The first eight include item 7, which a search page gives as an HTTPS address.
            for address in page_rules.image_urls(server.page(page, scheme=scheme))[:8]:
                with self.subTest(address=address):
                    content_type, body = picture(address)
                    expected_type, expected_format, frames = self.FORMATS[address.rsplit(".", 1)[1]]
                    self.assertEqual(content_type, expected_type)
                    image = Image.open(io.BytesIO(body))
                    self.assertEqual(image.format, expected_format)
                    self.assertGreaterEqual(getattr(image, "n_frames", 1), frames)
                    self.assertTrue(100 <= image.width <= 250 and 100 <= image.height <= 250)

    def test_same_address_same_bytes_other_address_other_picture(self):
        first = server.fetch("/img/photo/3/17.png")[2]
        self.assertEqual(server.fetch("/img/photo/3/17.png")[2], first)
        pixels = {Image.open(io.BytesIO(server.fetch(path)[2])).convert("RGB").tobytes()
                  for path in ("/img/photo/3/17.png", "/img/photo/3/20.png", "/img/article/3/17.png")}
        self.assertEqual(len(pixels), 3)

    def test_unknown_picture_is_not_found(self):
        for path in ("/img/photo/3/17.bmp", "/img/other/1/1.png", "/img/photo/x/1.png"):
            with self.subTest(path=path):
                self.assertEqual(server.fetch(path)[0], 404)


if __name__ == "__main__":
    unittest.main()
