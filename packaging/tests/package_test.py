#!/usr/bin/env python3
"""The Debian packages of Mirvane, in three steps that share one scratch folder:

  build    makes the packages with CPack: the program's, and the Designer plugin's when the plugin
           is built (--designer-plugin); unpacks them (dpkg-deb -x) and checks their control data
           and their files;
  lintian  runs lintian on them: no errors, no warnings, and none of the tags they are built to
           avoid;
  run      starts the unpacked program on a private X server and closes its main window from
           outside: the program must end with exit code 0.
"""

import argparse
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

SHEETS = [f"matematic{n}{scale}.jpg" for n in range(1, 16) for scale in ("", "@2x")]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(command, **options):
    print("$", " ".join(command), flush=True)
    return subprocess.run(command, check=True, **options)


PLUGIN_PACKAGE = "mirvane-designer-plugin"


def package_files(work):
    out = os.path.join(work, "out")
    return sorted(os.path.join(out, name) for name in os.listdir(out) if name.endswith(".deb"))


def package_file(work, package="mirvane"):
    found = [path for path in package_files(work)
             if os.path.basename(path).startswith(f"{package}_")]
    check(len(found) == 1, f"expected one package {package} in {work}/out, found {found}")
    return found[0]


def control_fields(deb):
    fields = run(["dpkg-deb", "--field", deb], capture_output=True, text=True).stdout
    print(fields)
    return fields, dict(re.findall(r"^([A-Za-z-]+): (.*)$", fields, re.MULTILINE))


def relations(control, field):
    return [d.strip() for d in control.get(field, "").split(",") if d.strip()]


def contents(deb):
    """The files and links of the package (not its folders), as absolute paths."""
    listing = run(["dpkg-deb", "-c", deb], capture_output=True, text=True).stdout
    paths = [line.split(None, 5)[5].split(" -> ")[0] for line in listing.splitlines()]
    return sorted(path[1:] for path in paths if not path.endswith("/"))


def png_size(path):
    with open(path, "rb") as file:
        head = file.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", f"{path} is no PNG")
    return struct.unpack(">II", head[16:24])


def build(args):
    work = args.work
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    run([args.cpack, "-G", "DEB", "--config", args.config, "-B", os.path.join(work, "out")])
    expected = ["mirvane"] + ([PLUGIN_PACKAGE] if args.designer_plugin else [])
    names = [os.path.basename(path) for path in package_files(work)]
    check(sorted(names) == sorted(f"{package}_{args.version}_{architecture()}.deb"
                                  for package in expected),
          f"expected the packages {expected} of version {args.version}, found {names}")
    deb = package_file(work)

    # The program's package holds no Designer plugin, nor anything else of Qt's plugin folders.
    plugins = [path for path in contents(deb) if "/plugins/" in path or "agraphplugin" in path]
    check(not plugins, f"the program's package holds plugins: {plugins}")

    # Control data.
    fields, control = control_fields(deb)
    check(control.get("Package") == "mirvane", "Package is not mirvane")
    check("qt6-wayland" in relations(control, "Recommends"),
          f"Recommends lacks qt6-wayland: {control.get('Recommends')}")
    check(control.get("Version") == args.version, f"Version is not {args.version}")
    check(control.get("Maintainer") == "Mirvane developers <dev@dresvik.example>",
          "wrong Maintainer")
    depends = [d.strip().split(" ")[0] for d in control.get("Depends", "").split(",")]
    # Debian 13 renamed libqt6core6 in its move to a 64-bit time_t (libqt6core6t64).
    for needed in ("fonts-liberation", "qt6-translations-l10n", "libqt6widgets6", "libqt6gui6",
                   "libqt6printsupport6", "libqt6core6", "libc6"):
        check(needed in depends or needed + "t64" in depends,
              f"Depends lacks {needed}: {control.get('Depends')}")
    # The package installs beside any Qt release of its Debian release: nothing ties it to the Qt
    # it was built with (dpkg-shlibdeps adds such a dependency for every private Qt symbol the
    # program links to; Debian 13 calls it qt6-base-private-abi).
    pinned = [d.strip() for d in control.get("Depends", "").split(",")
              if d.strip().split(" ")[0] in ("qt6-base-abi", "qt6-base-private-abi")]
    check(not pinned, f"Depends pins the Qt {args.qt_version} it was built with: {pinned}")
    check(re.search(r"^Description: \S.*\n( \S.*\n)+", fields, re.MULTILINE),
          "the description has no extended part")

    # No maintainer scripts: nothing has to run on installation or removal.
    control_dir = os.path.join(work, "control")
    run(["dpkg-deb", "--control", deb, control_dir])
    check(sorted(os.listdir(control_dir)) == ["control", "md5sums"],
          f"unexpected control files {sorted(os.listdir(control_dir))}")

    # Files.
    root = os.path.join(work, "root")
    run(["dpkg-deb", "-x", deb, root])
    at = lambda path: os.path.join(root, path.lstrip("/"))
    program = at("/usr/bin/mirvane")
    check(os.path.isfile(program) and os.access(program, os.X_OK), "no executable /usr/bin/mirvane")
    check_printing_module(program, at(args.printing_module), args.printing_module)
    for path in ("/usr/share/metainfo/example.dresvik.mirvane.metainfo.xml",
                 "/usr/share/man/man1/mirvane.1.gz",
                 "/usr/share/man/ru/man1/mirvane.1.gz",
                 "/usr/share/doc/mirvane/copyright",
                 "/usr/share/doc/mirvane/changelog.gz"):
        check(os.path.isfile(at(path)), f"the package lacks {path}")
    if args.formula_folder.startswith("/opt/"):
        check(os.path.isfile(at("/usr/share/lintian/overrides/mirvane")),
              "the package lacks the lintian override for its folder under /opt")

    # The metadata's launchable is the menu entry, named after the metadata's identifier, and the
    # icon the entry names is there in every size.
    metainfo = ElementTree.parse(at("/usr/share/metainfo/example.dresvik.mirvane.metainfo.xml"))
    component_id = metainfo.findtext("id")
    launchable = metainfo.findtext("launchable[@type='desktop-id']")
    check(launchable == f"{component_id}.desktop",
          f"the launchable {launchable} is not named after the identifier {component_id}")
    entry = at(f"/usr/share/applications/{launchable}")
    check(os.path.isfile(entry), f"the package lacks the launchable's menu entry {launchable}")
    with open(entry, encoding="utf-8") as file:
        keys = dict(re.findall(r"^([A-Za-z]+(?:\[[a-z_A-Z@]+\])?)=(.*)$", file.read(), re.MULTILINE))
    icon_name = keys.get("Icon")
    check(icon_name, f"{launchable} names no icon")
    # As the desktops expect: the untranslated texts in English, the Russian ones under [ru].
    check(keys.get("Name") == "Mirvane", f"the entry's Name is {keys.get('Name')}")
    for key in ("GenericName", "Comment", "Keywords"):
        check(keys.get(key, "").isascii() and keys.get(key), f"the entry's {key} is not in English")
        check(re.search("[а-яА-Я]", keys.get(f"{key}[ru]", "")), f"the entry has no Russian {key}[ru]")
    # Software centres show both licences, the program's and the metadata's own.
    for tag in ("project_license", "metadata_license"):
        check(metainfo.findtext(tag), f"the metadata has no {tag}")
    # The installed tree as a software centre reads it: the metadata with the entry it launches.
    run(["appstreamcli", "validate-tree", "--strict",
         f"--override={args.appstream_overrides}", root])
    validation = run(["desktop-file-validate", entry], capture_output=True, text=True)
    check(validation.stdout + validation.stderr == "",
          f"desktop-file-validate: {validation.stdout}{validation.stderr}")
    for size in args.icon_sizes:
        icon = at(f"/usr/share/icons/hicolor/{size}x{size}/apps/{icon_name}.png")
        check(os.path.isfile(icon), f"the package lacks the {size} x {size} icon")
        check(png_size(icon) == (size, size), f"the icon is {png_size(icon)}, not {size} x {size}")
    for sheet in SHEETS:
        path = os.path.join(args.formula_folder, sheet)
        check(os.path.isfile(at(path)) and os.path.getsize(at(path)) > 0,
              f"the package lacks the formula sheet {path}")

    # The manual in English and in Russian, neither pointing to a page Debian does not have.
    for page in ("/usr/share/man/man1/mirvane.1.gz", "/usr/share/man/ru/man1/mirvane.1.gz"):
        with gzip.open(at(page), "rt", encoding="utf-8") as file:
            text = file.read()
        check("qt6options" not in text, f"{page} refers to qt6options(7)")
        check(page.startswith("/usr/share/man/man1/") or "ОПИСАНИЕ" in text, f"{page} is not in Russian")

    # The release named by the changelog and by the metainfo is the package's.
    with gzip.open(at("/usr/share/doc/mirvane/changelog.gz"), "rt", encoding="utf-8") as file:
        first = file.readline()
    check(first.startswith(f"mirvane ({args.version}) "),
          f"the changelog's newest entry is not {args.version}: {first.strip()}")
    release = metainfo.find("releases/release")
    check(release is not None and release.get("version") == args.version,
          f"the metainfo's newest release is not {args.version}")
    print(f"OK: {deb}")
    if args.designer_plugin:
        check_plugin_package(args)


def check_printing_module(program, module, installed):
    """The module the program loads on its first print: where the program, which names its folder
    relative to its own, finds it; loadable, its entry there; the program itself without Qt's
    PrintSupport."""
    check(os.path.isfile(module), f"the package lacks the printing module {installed}")
    folder = os.path.relpath(os.path.dirname(installed), "/usr/bin")
    with open(program, "rb") as file:
        check(folder.encode() + b"\0" in file.read(),
              f"the program does not name its printing module's folder {folder}")
    dynamic = run(["readelf", "-d", program], capture_output=True, text=True).stdout
    check("libQt6PrintSupport" not in dynamic, "the program itself links Qt's PrintSupport")
    # Its libraries and every symbol it needs are there (the dynamic linker's own check, which
    # runs none of its code: a sanitizer build's module cannot be loaded into this script).
    linked = run(["ldd", "-r", module], capture_output=True, text=True)
    check("not found" not in linked.stdout + linked.stderr
          and "undefined symbol" not in linked.stdout + linked.stderr,
          f"{installed} does not load: {linked.stdout}{linked.stderr}")
    symbols = run(["readelf", "--dyn-syms", "--wide", module], capture_output=True, text=True).stdout
    check(re.search(r"\bFUNC\s+GLOBAL\s+DEFAULT\s+\d+\s+MirvanePrintingModule$", symbols, re.MULTILINE),
          f"{installed} has no entry")


def architecture():
    return run(["dpkg", "--print-architecture"], capture_output=True, text=True).stdout.strip()


def check_plugin_package(args):
    deb = package_file(args.work, PLUGIN_PACKAGE)
    fields, control = control_fields(deb)
    check(control.get("Package") == PLUGIN_PACKAGE, f"Package is not {PLUGIN_PACKAGE}")
    check(control.get("Version") == args.version, f"Version is not {args.version}")
    check(control.get("Source") == "mirvane", "the plugin's package does not come from mirvane")
    depends = [d.split(" ")[0] for d in relations(control, "Depends")]
    for needed in ("designer-qt6", "libqt6widgets6", "libqt6gui6", "libqt6core6", "libc6"):
        check(needed in depends or needed + "t64" in depends,
              f"Depends lacks {needed}: {control.get('Depends')}")
    check("mirvane" not in depends, "the plugin's package needs the program")
    check(re.search(r"^Description: \S.*\n( \S.*\n)+", fields, re.MULTILINE),
          "the plugin's description has no extended part")
    doc = f"/usr/share/doc/{PLUGIN_PACKAGE}"
    expected = sorted([args.designer_plugin, f"{doc}/changelog.gz", f"{doc}/copyright"])
    check(contents(deb) == expected,
          f"the plugin's package holds {contents(deb)}, not {expected}")
    print(f"OK: {deb}")


# Informational tags that the package is built to avoid in every build type. (Others depend on the
# build: a Debug build, as the sanitizer build is, has no _FORTIFY_SOURCE.)
AVOIDED_INFO_TAGS = ("hardening-no-bindnow", "binary-has-unneeded-section")


def lintian(args):
    debs = package_files(args.work)
    check(debs, f"no package in {args.work}/out")
    # Errors and warnings fail; the rest is shown. (Overridden tags are not shown: with
    # --show-overrides lintian counts them as failures.)
    report = subprocess.run(["lintian", "--fail-on", "error,warning", "--display-info", "--pedantic",
                             "--tag-display-limit", "0"] + debs, capture_output=True, text=True)
    print(report.stdout + report.stderr, end="")
    check(report.returncode == 0, f"lintian reports errors or warnings (exit code {report.returncode})")
    tags = re.findall(r"^[A-Z]: mirvane[^:]*: (\S+)", report.stdout, re.MULTILINE)
    found = [tag for tag in AVOIDED_INFO_TAGS if tag in tags]
    check(not found, f"lintian reports {', '.join(found)}")
    print("OK: lintian reports no errors or warnings, and none of " + ", ".join(AVOIDED_INFO_TAGS))


def run_program(args):
    program = os.path.join(args.work, "root", "usr", "bin", "mirvane")
    # The main window holds the 648 x 393 page control under its menu bar, and carries the
    # WM_CLASS by which the menu entry finds it.
    entry = os.path.join(args.work, "root", "usr", "share", "applications",
                         "example.dresvik.mirvane.desktop")
    with open(entry, encoding="utf-8") as file:
        wm_class = dict(re.findall(r"^([A-Za-z]+)=(.*)$", file.read(), re.MULTILINE)).get("StartupWMClass")
    check(wm_class, "the menu entry has no StartupWMClass")
    command = [sys.executable, args.closer, "--title", "Mirvane", "--min-size", "648x393",
               "--wm-class", wm_class, "--", program]
    code = subprocess.run(command).returncode
    check(code == 0, f"the program or its closing failed: exit code {code}")
    print("OK: the unpacked program showed its main window and ended with exit code 0")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    steps = parser.add_subparsers(dest="step", required=True)
    step = steps.add_parser("build")
    step.add_argument("--cpack", required=True)
    step.add_argument("--config", required=True)
    step.add_argument("--version", required=True)
    step.add_argument("--formula-folder", required=True)
    step.add_argument("--qt-version", required=True)
    step.add_argument("--icon-sizes", required=True, type=int, nargs="+")
    step.add_argument("--printing-module", required=True, metavar="PATH",
                      help="where the package installs the printing module")
    step.add_argument("--designer-plugin", metavar="PATH",
                      help="the plugin is built and its package installs it at PATH")
    step.add_argument("--appstream-overrides", required=True)
    step.add_argument("--work", required=True)
    step = steps.add_parser("lintian")
    step.add_argument("--work", required=True)
    step = steps.add_parser("run")
    step.add_argument("--work", required=True)
    step.add_argument("--closer", required=True)
    args = parser.parse_args()
    try:
        {"build": build, "lintian": lintian, "run": run_program}[args.step](args)
    except (Failure, subprocess.CalledProcessError) as error:
        print(f"FAIL: {error}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
