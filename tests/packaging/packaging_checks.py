#!/usr/bin/env python3
"""Checks of the installed layout, the desktop files and the Debian package.

Each subcommand is one ctest test; it prints what it found and exits non-zero on
the first difference from what a desktop and a Debian machine expect.
"""
import argparse
import configparser
import os
import re
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(command, **kwargs):
    """Runs a command, failing with its output when it exits non-zero."""
    result = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        raise Failure(f"{' '.join(map(str, command))} exited {result.returncode}:\n"
                      f"{result.stdout}{result.stderr}")
    return result


def require_tool(name, package):
    check(shutil.which(name) is not None,
          f"{name} not found: install Debian's {package} (scripts/ensure-packages does)")


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    check(header[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG file")
    check(header[12:16] == b"IHDR", f"{path} has no IHDR chunk first")
    return struct.unpack(">II", header[16:24])


def read_desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str  # keys are case-sensitive, and Comment[fr] is its own key
    with open(path, encoding="utf-8") as f:
        parser.read_file(f)
    check(parser.has_section("Desktop Entry"), f"{path} has no [Desktop Entry] group")
    return parser["Desktop Entry"]


def installed_files(layout_root, prefix, desktop_id):
    """The files an install under prefix must hold, as paths below layout_root."""
    share = os.path.join(layout_root, prefix.lstrip("/"), "share")
    bin_dir = os.path.join(layout_root, prefix.lstrip("/"), "bin")
    return {
        "window": os.path.join(bin_dir, "ombrix"),
        "exporter": os.path.join(bin_dir, "ombrix-frame"),
        "desktop": os.path.join(share, "applications", f"{desktop_id}.desktop"),
        "metainfo": os.path.join(share, "metainfo", f"{desktop_id}.metainfo.xml"),
        "icon-svg": os.path.join(share, "icons/hicolor/scalable/apps", f"{desktop_id}.svg"),
        "icon-48": os.path.join(share, "icons/hicolor/48x48/apps", f"{desktop_id}.png"),
        "icon-256": os.path.join(share, "icons/hicolor/256x256/apps", f"{desktop_id}.png"),
        "man-window": os.path.join(share, "man/man1/ombrix.1.gz"),
        "man-exporter": os.path.join(share, "man/man1/ombrix-frame.1.gz"),
        "copyright": os.path.join(share, "doc/ombrix/copyright"),
    }


def check_layout(files):
    for what, path in files.items():
        check(os.path.isfile(path), f"missing {what}: {path}")
    for what in ("window", "exporter"):
        mode = os.stat(files[what]).st_mode
        check(mode & stat.S_IXOTH, f"{files[what]} is not executable by everyone")
    check(png_size(files["icon-48"]) == (48, 48), "the 48 px icon is not 48 x 48")
    check(png_size(files["icon-256"]) == (256, 256), "the 256 px icon is not 256 x 256")
    with open(files["icon-svg"], encoding="utf-8") as f:
        root = ET.parse(f).getroot()
    check(root.tag == "{http://www.w3.org/2000/svg}svg", "the scalable icon is not an SVG")
    check_copyright(files["copyright"])


def check_copyright(path):
    """Debian's machine-readable copyright file, carrying LICENSE's terms word for word."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    check(text.startswith("Format: https://www.debian.org/doc/packaging-manuals/"
                          "copyright-format/1.0/\n"), f"{path} is not machine-readable")
    check("\nFiles: *\n" in text and "\nLicense: MIT\n" in text,
          f"{path} does not put every file under the MIT licence")
    licence = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "LICENSE")
    with open(licence, encoding="utf-8") as f:
        terms = f.read().split("\n\n", 2)[2].split()
    body = text.split("\nLicense: MIT\n")[-1]
    words = [w for w in body.split() if w != "."]
    check(words == terms, f"{path} does not hold the terms of LICENSE")


FRAME_ARGS = ["--lenslets", "5", "--noise", "0", "--seed", "1"]


def check_frame_like_build(exporter, reference_exporter, work_dir):
    """Runs exporter and the build tree's exporter with the same options: same image."""
    made = os.path.join(work_dir, "f.png")
    reference = os.path.join(work_dir, "reference.png")
    result = run([exporter, *FRAME_ARGS, "--output", made], cwd=work_dir)
    print(result.stdout.strip())
    run([reference_exporter, *FRAME_ARGS, "--output", reference], cwd=work_dir)
    width, height = png_size(made)
    check(width > 0 and height > 0, f"{made} is empty")
    with open(made, "rb") as a, open(reference, "rb") as b:
        check(a.read() == b.read(), f"{exporter} drew another frame than {reference_exporter}")


def check_no_build_paths(binary, build_dir):
    require_tool("readelf", "binutils")
    dynamic = run(["readelf", "-d", binary]).stdout
    check(build_dir not in dynamic, f"{binary} still looks for libraries in the build tree")


# --- subcommands -----------------------------------------------------------------


def desktop_entry(args):
    require_tool("desktop-file-validate", "desktop-file-utils")
    path = os.path.join(args.source, f"{args.id}.desktop")
    result = run(["desktop-file-validate", path])
    problems = [line for line in (result.stdout + result.stderr).splitlines()
                if re.search(r"\b(error|warning):", line)]
    check(not problems, "desktop-file-validate complains:\n" + "\n".join(problems))
    entry = read_desktop_entry(path)
    expected = {
        "Type": "Application",
        "Name": "Ombrix",
        "Exec": args.window_name,
        "Icon": args.id,
        "Categories": "Education;Science;Physics;",
    }
    for key, value in expected.items():
        check(entry.get(key) == value, f"{key}={entry.get(key)!r}, expected {value!r}")
    english, french, spanish = (entry.get(key, "") for key in
                                ("Comment", "Comment[fr]", "Comment[es]"))
    check(english and french and spanish and len({english, french, spanish}) == 3,
          "the entry needs an English Comment and different French and Spanish ones")
    check("Shack-Hartmann" in english and "front d'onde" in french
          and "frente de onda" in spanish, "the comments do not say what the program is")
    for language in ("fr", "es"):
        check(entry.get(f"GenericName[{language}]"), f"no GenericName[{language}]")
    print(f"{path}: valid; Exec={entry['Exec']} Icon={entry['Icon']}")


def metainfo(args):
    require_tool("appstreamcli", "appstream")
    path = os.path.join(args.source, f"{args.id}.metainfo.xml")
    result = run(["appstreamcli", "validate", "--no-net", "--pedantic", path])
    print(result.stdout.strip())
    root = ET.parse(path).getroot()
    check(root.tag == "component" and root.get("type") == "desktop-application",
          "the metainfo is not a desktop-application component")
    check(root.findtext("id") == args.id, f"metainfo id {root.findtext('id')!r} != {args.id!r}")
    launchable = root.find("launchable[@type='desktop-id']")
    check(launchable is not None and launchable.text == f"{args.id}.desktop",
          "the launchable is not the desktop entry this project installs")
    check(os.path.isfile(os.path.join(args.source, launchable.text)),
          f"the launchable {launchable.text} is not in {args.source}")
    summaries = {s.get("{http://www.w3.org/XML/1998/namespace}lang"): s.text
                 for s in root.findall("summary")}
    check(set(summaries) == {None, "fr", "es"} and len(set(summaries.values())) == 3,
          f"the summary needs English, French and Spanish forms, has {sorted(map(str, summaries))}")
    paragraphs = root.findall("description/p")
    check(paragraphs and all(p.text and p.text.strip() for p in paragraphs),
          "the description is missing or empty")
    check(root.findtext("project_license") == "MIT",
          f"project_license is {root.findtext('project_license')!r}, not MIT")
    # Addresses must lead somewhere; the project has no published homepage or images yet.
    addresses = [e.text for e in root.iter() if e.tag in ("url", "image")]
    check(not addresses, f"the metainfo names addresses that lead nowhere: {addresses}")
    check(root.find("content_rating") is not None, "no content_rating")
    binaries = {b.text for b in root.findall("provides/binary")}
    check(binaries == {args.window_name, args.exporter_name},
          f"provided binaries {sorted(binaries)} are not the two programs")
    releases = root.findall("releases/release")
    check(releases, "no release")
    check(releases[0].get("version") == args.version,
          f"newest release {releases[0].get('version')!r} is not the project's version "
          f"{args.version!r}")
    print(f"{path}: valid; newest release {args.version}")


def options_in(text):
    return set(re.findall(r"--[a-z][a-z-]*", text))


def man_pages(args):
    require_tool("man", "man-db")
    pages = {name: os.path.join(args.build, "packaging", f"{name}.1.gz")
             for name in ("ombrix", "ombrix-frame")}
    env = dict(os.environ, LC_ALL="C.UTF-8", MANROFFSEQ="", MANWIDTH="80")
    rendered = {}
    for name, page in pages.items():
        check(os.path.isfile(page), f"{page} was not built")
        result = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", page],
                                capture_output=True, text=True, env=env)
        check(result.returncode == 0 and not result.stderr.strip(),
              f"man warns about {page}:\n{result.stderr}")
        plain = re.sub(r".\x08", "", result.stdout)  # drop overstriking
        plain = plain.replace("\u2010", "-").replace("\u2212", "-")
        check(f"Ombrix {args.version}" in plain, f"{page} does not carry version {args.version}")
        rendered[name] = plain
    listed = []
    for name, program in (("ombrix", args.window), ("ombrix-frame", args.exporter)):
        usage = run([program, "--help"]).stdout
        in_help, in_page = options_in(usage), options_in(rendered[name])
        check(in_help, f"{name} --help lists no option")
        check(in_help == in_page,
              f"{name}: options only in --help: {sorted(in_help - in_page)}; "
              f"only in the man page: {sorted(in_page - in_help)}")
        version = run([program, "--version"]).stdout.split()
        check(version == [name, args.version], f"{name} --version says {version}")
        listed.append(f"{name}: {' '.join(sorted(in_help))}")
    print(f"man pages render without warnings; options of {'; '.join(listed)}")


def install_prefix(args):
    require_tool("desktop-file-validate", "desktop-file-utils")
    require_tool("appstreamcli", "appstream")
    with tempfile.TemporaryDirectory(prefix="ombrix-install-") as tmp:
        prefix = os.path.join(tmp, "prefix")
        run([args.cmake, "--install", args.build, "--prefix", prefix])
        files = installed_files("/", prefix, args.id)
        check_layout(files)
        run(["desktop-file-validate", files["desktop"]])
        run(["appstreamcli", "validate", "--no-net", files["metainfo"]])
        check_no_build_paths(files["exporter"], args.build)
        check_frame_like_build(files["exporter"], args.exporter, tmp)
        for dirpath, _, names in sorted(os.walk(prefix)):
            for name in sorted(names):
                print(os.path.relpath(os.path.join(dirpath, name), prefix))


def debian_package(args):
    require_tool("dpkg-deb", "dpkg")
    require_tool("dpkg-shlibdeps", "dpkg-dev")
    config = os.path.join(args.build, "CPackConfig.cmake")
    check(os.path.isfile(config), f"{config} missing: packaging/ is not part of the build")
    with tempfile.TemporaryDirectory(prefix="ombrix-deb-") as tmp:
        run([args.cpack, "-G", "DEB", "--config", config, "-B", tmp])
        debs = [n for n in os.listdir(tmp) if n.endswith(".deb")]
        check(len(debs) == 1, f"cpack made {debs}, expected one .deb")
        deb = os.path.join(tmp, debs[0])
        arch = run(["dpkg", "--print-architecture"]).stdout.strip()
        check(debs[0] == f"ombrix_{args.version}-1_{arch}.deb", f"unexpected file name {debs[0]}")

        fields = {f: run(["dpkg-deb", "-f", deb, f]).stdout.strip()
                  for f in ("Package", "Version", "Architecture", "Depends", "Maintainer")}
        print("\n".join(f"{k}: {v}" for k, v in fields.items()))
        check(fields["Package"] == "ombrix", f"Package: {fields['Package']}")
        check(fields["Version"] == f"{args.version}-1", f"Version: {fields['Version']}")
        depends = {re.sub(r"\s*\(.*\)", "", d).strip() for d in fields["Depends"].split(",")}
        for needed in ("libqt6widgets6", "libqt6gui6", "libqt6core6", "libc6", "qt6-qpa-plugins"):
            check(needed in depends, f"Depends lacks {needed}: {fields['Depends']}")
        homepage = run(["dpkg-deb", "-f", deb, "Homepage"]).stdout.strip()
        check(not homepage, f"Homepage {homepage!r}: the project has none yet")
        run(["dpkg-deb", "-I", deb])

        listing = run(["dpkg-deb", "-c", deb]).stdout
        entries = {}
        for line in listing.splitlines():
            parts = line.split(None, 5)
            entries[parts[5].split(" -> ")[0].removeprefix(".")] = (parts[0], parts[1])
        files = installed_files("/", "/usr", args.id)
        for what, path in files.items():
            check(path in entries, f"the package does not hold the {what} {path}")
            mode, owner = entries[path]
            executable = what in ("window", "exporter")
            check(mode == ("-rwxr-xr-x" if executable else "-rw-r--r--"),
                  f"{path} has mode {mode}")
            check(owner == "root/root", f"{path} is owned by {owner}")

        root = os.path.join(tmp, "root")
        run(["dpkg-deb", "-x", deb, root])
        unpacked = installed_files(root, "/usr", args.id)
        check_layout(unpacked)
        check_no_build_paths(unpacked["exporter"], args.build)
        check_frame_like_build(unpacked["exporter"], args.exporter, tmp)
        print(listing)


def icon_sizes(values):
    """The image sizes in a _NET_WM_ICON property: width, height, then the pixels, repeated."""
    sizes, i = [], 0
    while i + 2 <= len(values):
        width, height = values[i], values[i + 1]
        check(width > 0 and height > 0 and i + 2 + width * height <= len(values),
              "_NET_WM_ICON is malformed")
        sizes.append((width, height))
        i += 2 + width * height
    return sizes


def window_icon(args):
    for tool, package in (("Xvfb", "xvfb"), ("xdotool", "xdotool"), ("xprop", "x11-utils")):
        require_tool(tool, package)
    with tempfile.TemporaryDirectory(prefix="ombrix-window-") as tmp:
        read_fd, write_fd = os.pipe()
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-nolisten", "tcp", "-screen", "0",
             "1280x1024x24"], pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_fd)
        window = None
        try:
            with os.fdopen(read_fd) as f:
                number = f.readline().strip()  # Xvfb writes it once it accepts clients
            check(number.isdigit(), "Xvfb did not start")
            env = dict(os.environ, DISPLAY=f":{number}", HOME=tmp,
                       XDG_RUNTIME_DIR=tmp, XDG_CONFIG_HOME=tmp)
            env.pop("QT_QPA_PLATFORM", None)
            env.pop("WAYLAND_DISPLAY", None)
            log_path = os.path.join(tmp, "window.log")
            with open(log_path, "w") as log:
                window = subprocess.Popen([args.window], env=env, stdout=log,
                                          stderr=subprocess.STDOUT)
            try:
                found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible",
                                        "--name", "^Ombrix$"], env=env, capture_output=True,
                                       text=True, timeout=120)
            except subprocess.TimeoutExpired:
                found = None
            if found is None or found.returncode != 0 or not found.stdout.split():
                with open(log_path) as log:
                    raise Failure("the window named Ombrix did not appear; it said:\n"
                                  + log.read())
            window_id = found.stdout.split()[0]
            wm_class = run(["xprop", "-id", window_id, "WM_CLASS"], env=env).stdout.strip()
            print(wm_class)
            check(wm_class.endswith('"Ombrix"'), "WM_CLASS does not name the class Ombrix")
            icon = run(["xprop", "-id", window_id, "-len", "16000000", "-notype", "32c",
                        "_NET_WM_ICON"], env=env).stdout
            check("=" in icon, f"the window has no icon: {icon.strip()}")
            sizes = icon_sizes([int(v) for v in icon.split("=", 1)[1].split(",")])
            print(f"_NET_WM_ICON sizes: {sizes}")
            for size in (48, 256):
                check((size, size) in sizes, f"the window icon has no {size} x {size} image")
        finally:
            for process in (window, server):
                if process is not None and process.poll() is None:
                    process.terminate()
                    try:
                        process.wait(timeout=30)
                    except subprocess.TimeoutExpired:
                        process.kill()
                        process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("command", choices=["desktop-entry", "metainfo", "man-pages",
                                            "install-prefix", "debian-package", "window-icon"])
    parser.add_argument("--source", required=True, help="the packaging/ source folder")
    parser.add_argument("--build", required=True, help="the top-level build folder")
    parser.add_argument("--id", required=True, help="desktop entry, icon and metainfo id")
    parser.add_argument("--version", required=True, help="the project's version")
    parser.add_argument("--window", required=True, help="the built ombrix")
    parser.add_argument("--exporter", required=True, help="the built ombrix-frame")
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--cpack", default="cpack")
    args = parser.parse_args()
    args.window_name = os.path.basename(args.window)
    args.exporter_name = os.path.basename(args.exporter)
    args.build = os.path.realpath(args.build)
    try:
        globals()[args.command.replace("-", "_")](args)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    print(f"{args.command}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
