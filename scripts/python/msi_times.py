"""The time stamps an MSI carries, read from the file itself: an MSI is a
compound file (Microsoft's [MS-CFB]) whose directory entries each have a
creation and a modification time, and whose summary stream
("\\x05SummaryInformation", [MS-OLEPS]) holds the package's times (last
printed, created, last saved). Every time is a FILETIME: 100 ns steps
since 1601-01-01 UTC; 0 stands for none.
"""
import struct

SIGNATURE = bytes.fromhex("d0cf11e0a1b11ae1")
FREE, END_OF_CHAIN = 0xFFFFFFFF, 0xFFFFFFFE
# FILETIME of the Unix epoch, and its steps a second.
UNIX_EPOCH = 116444736000000000
PER_SECOND = 10_000_000
# Property ids of the summary stream's times, and the FILETIME type.
SUMMARY_TIMES = {11: "last printed", 12: "created", 13: "last saved"}
VT_FILETIME = 64


class NotUnderstood(Exception):
    """The file is no compound file that this reader can read."""


def unix_seconds(filetime):
    """A FILETIME as seconds since the Unix epoch (a float: it may hold a
    part of a second)."""
    return (filetime - UNIX_EPOCH) / PER_SECOND


class CompoundFile:
    def __init__(self, data):
        if data[:8] != SIGNATURE:
            raise NotUnderstood("no compound file signature")
        self.data = data
        self.sector_size = 1 << struct.unpack_from("<H", data, 0x1E)[0]
        self.mini_size = 1 << struct.unpack_from("<H", data, 0x20)[0]
        (fat_sectors, first_directory, _, self.mini_cutoff, first_mini_fat, _,
         first_difat, difat_sectors) = struct.unpack_from("<IIIIIIII", data, 0x2C)
        difat = list(struct.unpack_from("<109I", data, 0x4C))
        sector = first_difat
        for _ in range(difat_sectors):
            entries = struct.unpack_from(f"<{self.sector_size // 4}I", self._sector(sector))
            difat += entries[:-1]
            sector = entries[-1]
        self.fat = []
        for sector in difat[:fat_sectors]:
            self.fat += struct.unpack_from(f"<{self.sector_size // 4}I", self._sector(sector))
        directory = self._chain(first_directory)
        self.entries = [self._entry(directory, at) for at in range(0, len(directory), 128)]
        self.entries = [e for e in self.entries if e["type"] != 0]
        if not self.entries or self.entries[0]["type"] != 5:
            raise NotUnderstood("no root entry")
        root = self.entries[0]
        self.mini_stream = self._chain(root["start"])[:root["size"]]
        mini_fat = self._chain(first_mini_fat) if first_mini_fat != END_OF_CHAIN else b""
        self.mini_fat = list(struct.unpack_from(f"<{len(mini_fat) // 4}I", mini_fat))

    def _sector(self, number):
        start = (number + 1) * self.sector_size
        if start + self.sector_size > len(self.data):
            raise NotUnderstood(f"sector {number} lies past the end of the file")
        return self.data[start:start + self.sector_size]

    def _chain(self, first, table=None, read=None):
        table = self.fat if table is None else table
        read = read or self._sector
        parts, sector, seen = [], first, set()
        while sector not in (END_OF_CHAIN, FREE):
            if sector in seen or sector >= len(table):
                raise NotUnderstood(f"a broken sector chain at {sector}")
            seen.add(sector)
            parts.append(read(sector))
            sector = table[sector]
        return b"".join(parts)

    @staticmethod
    def _entry(directory, at):
        name_length = struct.unpack_from("<H", directory, at + 64)[0]
        created, modified, start, size = struct.unpack_from("<QQIQ", directory, at + 0x64)
        return {"name": directory[at:at + max(name_length - 2, 0)].decode("utf-16-le"),
                "type": directory[at + 66], "created": created, "modified": modified,
                "start": start, "size": size}

    def stream(self, name):
        entry = next((e for e in self.entries if e["name"] == name and e["type"] == 2), None)
        if entry is None:
            raise NotUnderstood(f"no stream named {name!r}")
        if entry["size"] < self.mini_cutoff:
            def mini(number):
                return self.mini_stream[number * self.mini_size:(number + 1) * self.mini_size]
            data = self._chain(entry["start"], self.mini_fat, mini)
        else:
            data = self._chain(entry["start"])
        return data[:entry["size"]]


def summary_times(data):
    """{name: FILETIME} of the times in a summary stream."""
    if len(data) < 48 or struct.unpack_from("<H", data, 0)[0] != 0xFFFE:
        raise NotUnderstood("the summary stream is no property set")
    section = struct.unpack_from("<I", data, 44)[0]
    count = struct.unpack_from("<I", data, section + 4)[0]
    times = {}
    for i in range(count):
        pid, offset = struct.unpack_from("<II", data, section + 8 + 8 * i)
        kind = struct.unpack_from("<I", data, section + offset)[0]
        if pid in SUMMARY_TIMES and kind == VT_FILETIME:
            times[SUMMARY_TIMES[pid]] = struct.unpack_from("<Q", data, section + offset + 4)[0]
    return times


def msi_times(path):
    """Every time stamp in the MSI at `path`: [(where, FILETIME)], those of
    the summary stream first."""
    with open(path, "rb") as f:
        cfb = CompoundFile(f.read())
    found = [(f"summary: {name}", value)
             for name, value in summary_times(cfb.stream("\x05SummaryInformation")).items()]
    for entry in cfb.entries:
        for which in ("created", "modified"):
            found.append((f"{entry['name']!r}: {which}", entry[which]))
    return found
