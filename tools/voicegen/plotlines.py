"""The spoken lines as written in PlotLines.txt, and the file names the game
plays them from (PlotSounds.txt). Both are the game's tab-separated tables:
header lines begin with "#", the first field of a row is empty."""

from dataclasses import dataclass


class LinesError(Exception):
    """A table that can not be read, with the file and line named."""


@dataclass(frozen=True)
class Line:
    id: int
    speaker: str
    seconds: float
    texts: dict  # column name ("Zh", "En") -> the words


def _rows(path):
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            text = raw.rstrip("\r\n")
            if not text or text.startswith("#"):
                continue
            yield number, [field.strip('"') for field in text.split("\t")]


def _number(value, kind, where):
    try:
        return kind(value)
    except ValueError:
        raise LinesError(f"{where}: '{value}' is not a {kind.__name__}") from None


def read_lines(path, speakers):
    """Every line of the lines file by id; `speakers` are the names allowed."""
    lines = {}
    for number, fields in _rows(path):
        where = f"{path}:{number}"
        if len(fields) < 6:
            raise LinesError(f"{where}: a line needs Id, Speaker, Seconds, Zh and En")
        _, id_text, speaker, seconds_text, zh, en = fields[:6]
        line_id = _number(id_text, int, where)
        seconds = _number(seconds_text, float, where)
        if speaker not in speakers:
            raise LinesError(f"{where}: unknown speaker '{speaker}'")
        if seconds <= 0:
            raise LinesError(f"{where}: the time must be above 0 s")
        if not zh.strip() or not en.strip():
            raise LinesError(f"{where}: line {line_id} needs words in both languages")
        if line_id in lines:
            raise LinesError(f"{where}: line {line_id} is written twice")
        lines[line_id] = Line(line_id, speaker, seconds, {"Zh": zh, "En": en})
    return lines


def read_file_names(path):
    """The file name of every PlotSounds row by id: its AssetName without spaces."""
    names = {}
    for number, fields in _rows(path):
        if len(fields) < 3:
            raise LinesError(f"{path}:{number}: a row needs Id and AssetName")
        names[_number(fields[1], int, f"{path}:{number}")] = fields[2].replace(" ", "")
    return names
