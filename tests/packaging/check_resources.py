#!/usr/bin/python3
"""Compiles the Windows resource script with the mingw-w64 resource compiler and reads the compiled
resources back: the icon groups, the version record, the description and the layout data.

Usage: check_resources.py WINDRES RC_FILE WORK_DIR
"""
import struct
import subprocess
import sys
from pathlib import Path

RT_ICON = 3
RT_RCDATA = 10
RT_GROUP_ICON = 14
RT_VERSION = 16
LANG_NEUTRAL = 0x0000
LANG_EN_US = 0x0409
VS_FFI_SIGNATURE = 0xFEEF04BD

EXPECTED_STRINGS = [
    ("CompanyName", "Ostrevel"),
    ("FileDescription", "Ostrevel"),
    ("FileVersion", "1.0.0.0"),
    ("InternalName", "Ostrevel"),
    ("LegalCopyright", ""),
    ("LegalTrademarks", ""),
    ("OriginalFilename", "Ostrevel"),
    ("ProductName", "Ostrevel"),
    ("ProductVersion", "1.0.0.0"),
    ("Comments", "Enjoy !!!"),
]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def align4(offset):
    return (offset + 3) & ~3


def read_id(data, offset):
    """A resource type or name: 0xFFFF and a number, or a zero-terminated UTF-16 string."""
    (first,) = struct.unpack_from("<H", data, offset)
    if first == 0xFFFF:
        (number,) = struct.unpack_from("<H", data, offset + 2)
        return number, offset + 4
    end = offset
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[offset:end].decode("utf-16-le"), end + 2


def read_res(data):
    """The entries of a .res file as (type, name, language, data), in file order."""
    entries = []
    offset = 0
    while offset < len(data):
        data_size, header_size = struct.unpack_from("<II", data, offset)
        kind, at = read_id(data, offset + 8)
        name, at = read_id(data, at)
        at = align4(at)
        _data_version, _flags, language = struct.unpack_from("<IHH", data, at)
        body = data[offset + header_size:offset + header_size + data_size]
        # The file opens with an empty entry that only marks the format.
        if data_size or header_size != 32:
            entries.append((kind, name, language, body))
        offset = align4(offset + header_size + data_size)
    return entries


def read_version_node(data, offset):
    """One node of a version record: (key, value bytes, is text, children)."""
    length, value_length, is_text = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_end = offset + 6
    while struct.unpack_from("<H", data, key_end)[0] != 0:
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    at = align4(key_end + 2)
    value_bytes = value_length * 2 if is_text else value_length
    value = data[at:min(at + value_bytes, end)]
    at = align4(at + value_bytes)
    children = []
    while at < end:
        child = read_version_node(data, at)
        children.append(child[:4])
        at = align4(at + child[4])
    return key, value, is_text, children, length


def text_value(value):
    """A text value, up to its terminating zero; an empty string may be stored with no characters."""
    text = value.decode("utf-16-le")
    return text.split("\0", 1)[0]


def check_version(body):
    key, fixed, _, children, _ = read_version_node(body, 0)
    check(key == "VS_VERSION_INFO", f"version record key {key!r}")
    if not check(len(fixed) == 52, f"fixed part of {len(fixed)} bytes"):
        return
    (signature, _struc_version, file_ms, file_ls, product_ms, product_ls, flags_mask, flags, os_kind,
     file_type, file_subtype, date_ms, date_ls) = struct.unpack("<13I", fixed)
    version_1000 = (0x00010000, 0x00000000)
    for what, got, want in [
        ("signature", signature, VS_FFI_SIGNATURE),
        ("file version", (file_ms, file_ls), version_1000),
        ("product version", (product_ms, product_ls), version_1000),
        ("flags mask", flags_mask, 0x3F),
        ("flags", flags, 0x20),
        ("operating system", os_kind, 4),
        ("file type", file_type, 1),
        ("file subtype", file_subtype, 0),
        ("file date", (date_ms, date_ls), (0, 0)),
    ]:
        check(got == want, f"version record {what}: {got!r}, expected {want!r}")

    blocks = {child[0]: child for child in children}
    check([child[0] for child in children] == ["StringFileInfo", "VarFileInfo"],
          f"version record blocks {[child[0] for child in children]}")
    tables = blocks.get("StringFileInfo", ("", b"", 0, []))[3]
    check([table[0] for table in tables] == ["040904E4"],
          f"string tables {[table[0] for table in tables]}")
    if tables:
        strings = [(name, text_value(value)) for name, value, is_text, _ in tables[0][3]]
        check(strings == EXPECTED_STRINGS, f"strings {strings}")
        check(all(is_text == 1 for _, _, is_text, _ in tables[0][3]), "strings not marked as text")
    variables = blocks.get("VarFileInfo", ("", b"", 0, []))[3]
    check([var[0] for var in variables] == ["Translation"],
          f"variables {[var[0] for var in variables]}")
    if variables:
        translation = variables[0][1]
        check(len(translation) == 4 and struct.unpack("<HH", translation) == (0x0409, 1252),
              f"translation {translation.hex()}")


def icon_group(entries, name):
    """The images of an icon group as (width, height, bits per pixel, image data)."""
    groups = [body for kind, n, _, body in entries if kind == RT_GROUP_ICON and n == name]
    if not check(len(groups) == 1, f"icon group {name!r} found {len(groups)} times"):
        return []
    body = groups[0]
    reserved, kind, count = struct.unpack_from("<HHH", body, 0)
    check((reserved, kind) == (0, 1), f"icon group {name!r} header {reserved}, {kind}")
    icons = {n: data for k, n, _, data in entries if k == RT_ICON}
    images = []
    for i in range(count):
        width, height, _colours, _, _planes, bits, size, icon_id = struct.unpack_from(
            "<BBBBHHIH", body, 6 + 14 * i)
        data = icons.get(icon_id)
        if check(data is not None and len(data) == size, f"icon {icon_id} of group {name!r}"):
            images.append((width or 256, height or 256, bits, data))
    return images


def check_icons(entries):
    main = icon_group(entries, "MAINICON")
    one = icon_group(entries, 1)
    two = icon_group(entries, 2)
    for name, images in [("MAINICON", main), (1, one), (2, two)]:
        sizes = [(w, h, bits) for w, h, bits, _ in images]
        check(sizes == [(32, 32, 8)], f"icon group {name!r} images {sizes}")
        for _, _, _, data in images:
            # A 256-colour image: a bitmap header for 32 x 64 (image and mask) at 8 bits per pixel.
            header_size, width, height, _planes, bits = struct.unpack_from("<IiiHH", data, 0)
            check((header_size, width, height, bits) == (40, 32, 64, 8),
                  f"icon group {name!r} bitmap {header_size}, {width} x {height}, {bits} bits")
    if main and one and two:
        check(main[0][3] == one[0][3], "MAINICON and icon group 1 differ")
        check(main[0][3] != two[0][3], "icon group 2 shows the same picture as MAINICON")
    languages = {n: lang for kind, n, lang, _ in entries if kind == RT_GROUP_ICON}
    check(languages.get("MAINICON") == LANG_EN_US,
          f"MAINICON language {languages.get('MAINICON')!r}")


def main(argv):
    windres, rc_file, work_dir = argv[1], Path(argv[2]), Path(argv[3])
    work_dir.mkdir(parents=True, exist_ok=True)
    compile_command = [windres, "--preprocessor=cpp", "--preprocessor-arg=-xc",
                       "--preprocessor-arg=-DRC_INVOKED", rc_file.name]
    # The object a Windows build links, and the plain resource file that is read back here.
    for output_format, output in [("coff", "Ostrevel.o"), ("res", "Ostrevel.res")]:
        subprocess.run(compile_command + ["-O", output_format, "-o", str(work_dir / output)],
                       cwd=rc_file.parent, check=True)
    entries = read_res((work_dir / "Ostrevel.res").read_bytes())

    versions = [(n, lang, body) for kind, n, lang, body in entries if kind == RT_VERSION]
    if check([(n, lang) for n, lang, _ in versions] == [(1, LANG_EN_US)],
             f"version records {[(n, lang) for n, lang, _ in versions]}"):
        check_version(versions[0][2])

    check_icons(entries)

    raw = {n: body for kind, n, _, body in entries if kind == RT_RCDATA}
    check(raw.get("DESCRIPTION") == "Ostrevel\0".encode("utf-16-le"),
          f"DESCRIPTION {raw.get('DESCRIPTION')!r}")
    for name, source in [("TFORM1", "Unit1.json"), ("TFORM2", "Unit2.json")]:
        check(raw.get(name) == (rc_file.parent / source).read_bytes(),
              f"{name} is not the content of {source}")

    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
