"""Pictures of the local gallery: each one shows in large digits which list, site page and
index it belongs to, so a screenshot or a test can tell which picture landed in which box."""

import functools
import io
import re
import zlib

from PIL import Image, ImageDraw, ImageFont

from catalogue import LISTS_BY_KIND

_LIST_PICTURE = re.compile(r"/img/(photo|article|zz)/(\d{1,6})/(\d{1,4})\.(gif|png|jpg)", re.ASCII)
_SEARCH_PICTURE = re.compile(r"/img/search/(\d{1,3})/(\d{1,6})/(\d{1,4})\.(gif|png|jpg)", re.ASCII)
_DECOY_PICTURE = re.compile(r"/img/decoy/(\d{1,3})\.png", re.ASCII)

CONTENT_TYPES = {"gif": "image/gif", "png": "image/png", "jpg": "image/jpeg"}
_PIL_FORMATS = {"gif": "GIF", "png": "PNG", "jpg": "JPEG"}


def picture_for_path(path):
    """(content type, bytes) of the picture at path, or None when no picture lives there."""
    found = _LIST_PICTURE.fullmatch(path)
    if found:
        kind, page, index, ext = found.groups()
        lines = (f"{LISTS_BY_KIND[kind].letter} {int(page)}-{int(index)}",)
        return CONTENT_TYPES[ext], _drawn(lines, int(page), int(index), ext)
    found = _SEARCH_PICTURE.fullmatch(path)
    if found:
        kid, page, index, ext = found.groups()
        lines = (f"S {int(page)}-{int(index)}", f"k{int(kid)}")
        return CONTENT_TYPES[ext], _drawn(lines, int(page), int(index), ext)
    found = _DECOY_PICTURE.fullmatch(path)
    if found:
        lines = ("DECOY", found.group(1))
        return CONTENT_TYPES["png"], _drawn(lines, 0, int(found.group(1)), "png")
    return None


@functools.lru_cache(maxsize=4096)
def _drawn(lines, page, index, ext):
    width = 150 + (index * 7) % 41
    height = 160 + (page * 13 + index * 5) % 41
    seed = zlib.crc32(repr(lines).encode())
    background = (150 + seed % 100, 150 + (seed >> 8) % 100, 150 + (seed >> 16) % 100)
    first = _frame(lines, width, height, background, (0, 0, 0), ext.upper())
    out = io.BytesIO()
    if ext == "gif":
        # The second frame inverts the colours so an animated picture is visibly animated.
        inverted = tuple(255 - c for c in background)
        second = _frame(lines, width, height, inverted, (255, 255, 255), "GIF")
        first.save(out, "GIF", save_all=True, append_images=[second], duration=400, loop=0)
    else:
        first.save(out, _PIL_FORMATS[ext], **({"quality": 90} if ext == "jpg" else {}))
    return out.getvalue()


def _frame(lines, width, height, background, ink, format_name):
    image = Image.new("RGB", (width, height), background)
    y = 12
    for line in lines:
        text = _large_text(line, width - 12, ink, background)
        image.paste(text, ((width - text.width) // 2, y))
        y += text.height + 10
    small = ImageDraw.Draw(image)
    small.rectangle((0, 0, width - 1, height - 1), outline=ink)
    small.text((6, height - 16), format_name, fill=ink, font=ImageFont.load_default())
    return image


def _large_text(text, max_width, ink, background):
    """The built-in bitmap font scaled up without smoothing: legible at any size and the same
    on every machine, whatever fonts are installed."""
    font = ImageFont.load_default()
    left, top, right, bottom = font.getbbox(text)
    small = Image.new("RGB", (right - left + 2, bottom - top + 2), background)
    ImageDraw.Draw(small).text((1 - left, 1 - top), text, fill=ink, font=font)
    scale = max(1, min(4, max_width // small.width))
    return small.resize((small.width * scale, small.height * scale), Image.NEAREST)
