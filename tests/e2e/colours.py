"""Colours as a desktop draws them, read from the pixels of a screenshot, and their contrast as
WCAG 2 measures it (1.4.3 for text, 1.4.11 for the frames of controls)."""

import collections
import subprocess

# The least contrast of a text with its face, and of a control's frame or mark with its face.
TEXT_CONTRAST = 4.5
FRAME_CONTRAST = 3


def rgb(hex_colour):
    """(red, green, blue) of "rrggbb" or "#rrggbb"."""
    value = int(hex_colour.lstrip("#"), 16)
    return value >> 16 & 255, value >> 8 & 255, value & 255


def luminance(colour):
    def linear(channel):
        channel /= 255
        return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(c) for c in colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(first, second):
    lighter, darker = sorted((luminance(first), luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


class Screenshot:
    """The whole screen of an X display as it is now."""

    def __init__(self, env, size):
        self.width, self.height = size
        self.data = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                                   env=env, check=True, capture_output=True).stdout

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.data[at:at + 3])

    def pixels(self, rect):
        left, top, width, height = rect
        return [self.pixel(x, y) for y in range(max(top, 0), min(top + height, self.height))
                for x in range(max(left, 0), min(left + width, self.width))]

    def face(self, rect):
        """The colour most of the rectangle has."""
        return collections.Counter(self.pixels(rect)).most_common(1)[0][0]

    def ink(self, rect, face):
        """The colour in the rectangle that stands out most from the face: a text's ink where
        its strokes cover whole pixels, or a frame's line."""
        return max(self.pixels(rect), key=lambda colour: contrast(colour, face))


def inset(rect, by):
    left, top, width, height = rect
    return left + by, top + by, width - 2 * by, height - 2 * by
