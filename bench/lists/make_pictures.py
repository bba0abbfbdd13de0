"""Pictures the size of the gallery's real ones for the quick-find benchmark: animated GIFs
of 100-300 KB and JPEGs of 50-150 KB, written as gif1..gif8 and jpg1..jpg8 into a folder."""
import random
import sys

from PIL import Image

folder = sys.argv[1]
rng = random.Random(7)


def noisy(size, colours):
    image = Image.new("RGB", size)
    image.putdata([colours[rng.randrange(len(colours))] for _ in range(size[0] * size[1])])
    return image


palette = [(rng.randrange(256), rng.randrange(256), rng.randrange(256)) for _ in range(64)]
for n in range(1, 9):
    frames = [noisy((240, 240), palette).convert("P", palette=Image.Palette.ADAPTIVE, colors=64)
              for _ in range(2 + n % 3)]
    frames[0].save(f"{folder}/gif{n}.gif", save_all=True, append_images=frames[1:], duration=80, loop=0)
    smooth = Image.new("RGB", (480, 480))
    smooth.putdata([((x * 3 + n * 20) % 256, (y * 2) % 256, rng.randrange(256)) for y in range(480) for x in range(480)])
    smooth.save(f"{folder}/jpg{n}.jpg", quality=78 + n * 2)
