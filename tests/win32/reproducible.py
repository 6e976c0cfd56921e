"""Two builds of one commit give the same Calsigno.exe and Calsigno.msi, byte for byte: the
program and its package built again from a copy of its source, in folders of other names and
lengths, are compared with the build's own.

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
        for name in ("CMakeLists.txt", "COPYING"):
            shutil.copy(os.path.join(original, name), source)
        for part in ("app", "bench", "cmake", "data", "debian", "exercise", "platform", "window"):
            shutil.copytree(os.path.join(original, part), os.path.join(source, part))
        toolchain = os.path.join(source, "cmake", "mingw-w64-x86_64.cmake")
        build = os.path.join(folder, "b")
        subprocess.run(["cmake", "-S", source, "-B", build, "-G", "Ninja",
                        f"-DCMAKE_TOOLCHAIN_FILE={toolchain}", f"-DCMAKE_BUILD_TYPE={build_type}"],
                       check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["nice", "cmake", "--build", build, "--target", "Calsigno", "Calsigno.msi"],
                       check=True, stdout=subprocess.DEVNULL)
        for name in ("Calsigno.exe", "Calsigno.msi"):
            built, again = os.path.join(os.path.dirname(exe), name), os.path.join(build, name)
            if not filecmp.cmp(built, again, shallow=False):
                subprocess.run(["cmp", "-l", built, again])
                sys.exit(f"{built} and {again} differ")
            print(f"{built}: the same bytes when built again elsewhere")


if __name__ == "__main__":
    main()
