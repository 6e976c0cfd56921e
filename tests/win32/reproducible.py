"""Two builds of one commit give the same Calsigno.exe, byte for byte: the program built again
from a copy of its source, in folders of other names and lengths, is compared with the build's
own.

    reproducible.py SOURCE EXE BUILD_TYPE"""

import filecmp
import os
import shutil
import subprocess
import sys
import tempfile


def main():
    original, exe, build_type = sys.argv[1:]
    with tempfile.TemporaryDirectory(prefix="calsigno-again-") as folder:
        # What the Windows build reads of the source.
        source = os.path.join(folder, "a", "copy", "of", "calsigno")
        os.makedirs(source)
        shutil.copy(os.path.join(original, "CMakeLists.txt"), source)
        for part in ("app", "bench", "cmake", "data", "exercise", "platform", "window"):
            shutil.copytree(os.path.join(original, part), os.path.join(source, part))
        toolchain = os.path.join(source, "cmake", "mingw-w64-x86_64.cmake")
        build = os.path.join(folder, "b")
        subprocess.run(["cmake", "-S", source, "-B", build, "-G", "Ninja",
                        f"-DCMAKE_TOOLCHAIN_FILE={toolchain}", f"-DCMAKE_BUILD_TYPE={build_type}"],
                       check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["nice", "cmake", "--build", build, "--target", "Calsigno"], check=True,
                       stdout=subprocess.DEVNULL)
        again = os.path.join(build, "Calsigno.exe")
        if not filecmp.cmp(exe, again, shallow=False):
            subprocess.run(["cmp", "-l", exe, again])
            sys.exit(f"{exe} and {again} differ")
    print(f"{exe}: the same bytes when built again elsewhere")


if __name__ == "__main__":
    main()
