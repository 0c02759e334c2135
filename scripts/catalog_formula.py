"""A small formula markup turned into text runs (style 0/1/2) and math trees.

Markup: a^{..} and a_{..} scripts, \\frac{..}{..}, \\sqrt{..}, \\sum{lo}{hi}, \\int{lo}{hi},
\\abs{..}, \\rm{..} (upright text), \\text{..} (prose), ';' separates two formulas.
"""

import re

FUNCTIONS = {
    "log", "ln", "sin", "cos", "tan", "exp", "round", "ceil", "acosh", "erfc", "Q", "sinc", "Re",
    "Im", "min", "max", "IDFT", "DFT",
}
OPERATORS = {"=", "+", "−", "-", "·", "/", "≥", "≤", "<", ">", "≠", "≈", "≪", "mod"}
UPRIGHT = {"(", ")", "[", "]", "⌈", "⌉", "…", "|"}
GREEK = "αβγδεζηθικλμνξοπρστυφχψωΓΔΘΛΞΠΣΦΨΩℋ"

TOKEN = re.compile(
    r"\s+|\\(frac|sqrt|sum|int|abs|rm|text)|[{}^_;,]|[0-9]+(?:\.[0-9]+)?|[A-Za-z][A-Za-z0-9]*"
    r"|[" + GREEK + r"]|[=+\-−·/≥≤<>≠≈≪()\[\]⌈⌉…|]"
)


def tokenize(text):
    pos, out = 0, []
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m:
            raise ValueError(f"bad markup at {text[pos:]!r}")
        tok = m.group(0)
        if tok in ("\\text", "\\rm"):
            # The argument is taken verbatim up to the matching brace.
            assert text[m.end()] == "{", text
            close = text.index("}", m.end())
            out.append((tok, text[m.end() + 1:close]))
            pos = close + 1
            continue
        if not tok.isspace():
            out.append((tok, None))
        pos = m.end()
    return out


class Parser:
    def __init__(self, text):
        self.toks = tokenize(text)
        self.i = 0

    def peek(self):
        return self.toks[self.i][0] if self.i < len(self.toks) else None

    def take(self):
        tok = self.toks[self.i]
        self.i += 1
        return tok

    def row(self, sub=False):
        items = []
        while self.peek() not in (None, "}"):
            items.append(self.item(sub))
        return items

    def group(self, sub=False):
        assert self.take()[0] == "{"
        items = self.row(sub)
        assert self.take()[0] == "}"
        return items

    def item(self, sub):
        node = self.atom(sub)
        while self.peek() in ("^", "_"):
            op = self.take()[0]
            arg = self.group(sub=(op == "_")) if self.peek() == "{" else [self.atom(op == "_")]
            if op == "_" and self.peek() == "^":
                self.take()
                sup = self.group() if self.peek() == "{" else [self.atom(False)]
                node = ("^_", node, arg, sup)
            else:
                node = (op, node, arg)
        return node

    def atom(self, sub):
        tok, arg = self.take()
        if tok == "\\frac":
            return ("frac", self.group(), self.group())
        if tok == "\\sqrt":
            return ("sqrt", self.group())
        if tok in ("\\sum", "\\int"):
            return ("big", "∑" if tok == "\\sum" else "∫", self.group(), self.group())
        if tok == "\\abs":
            return ("abs", self.group())
        if tok == "\\rm":
            return ("r", arg)
        if tok == "\\text":
            return ("t", arg)
        if tok == ";":
            return ("sep",)
        if tok == ",":
            return ("p", ",")
        if tok == "{":
            self.i -= 1
            return ("g", self.group(sub))
        if tok in OPERATORS:
            return ("o", "−" if tok == "-" else tok)
        if tok in UPRIGHT:
            return ("r", tok)
        if tok[0].isdigit():
            return ("n", tok)
        if tok in FUNCTIONS:
            return ("r", tok)
        # Words in a subscript are labels, not variables.
        return ("r" if sub and len(tok) > 1 else "i", tok)


def parse(text):
    p = Parser(text)
    items = p.row()
    assert p.peek() is None, text
    return items


# ---- math trees ----

def tree_row(items):
    return ["g", [tree(x) for x in items]]


def tree(x):
    kind = x[0]
    if kind in ("i", "r", "n", "o", "p", "t"):
        return [kind, x[1]]
    if kind == "sep":
        return ["s", 1.0]
    if kind == "g":
        return tree_row(x[1])
    if kind in ("^", "_"):
        return [kind, tree(x[1]), tree_row(x[2])]
    if kind == "^_":
        return ["^_", tree(x[1]), tree_row(x[2]), tree_row(x[3])]
    if kind == "frac":
        return ["f", tree_row(x[1]), tree_row(x[2])]
    if kind == "sqrt":
        return ["q", tree_row(x[1])]
    if kind == "big":
        lo = tree_row(x[2]) if x[2] else None
        hi = tree_row(x[3]) if x[3] else None
        return ["L", x[1], lo, hi]
    if kind == "abs":
        return ["d", "|", "|", tree_row(x[1])]
    raise ValueError(kind)


def math_tree(text):
    return tree_row(parse(text))


# ---- text runs ----

def flat(items):
    """The row as plain text pieces [(text, style)], style 0 here; scripts carry 1 or 2."""
    out = []

    def emit(text, style=0):
        out.append((text, style))

    def wrap(row):
        pieces = flat(row)
        simple = len(row) == 1 and row[0][0] in ("i", "n", "r", "^", "_", "g", "abs")
        return pieces if simple else [("(", 0)] + pieces + [(")", 0)]

    prev = None
    for x in items:
        kind = x[0]
        word = kind in ("i", "n", "r", "t", "frac", "sqrt", "abs", "^", "_", "^_", "big", "g")
        if kind == "r" and x[1] in ("(", ")", "[", "]", "⌉", "|", "…"):
            word = False
        # A script on a closing bracket belongs to the bracket.
        if kind in ("^", "_", "^_") and x[1][0] == "r" and x[1][1] in (")", "]", "|"):
            word = False
        if prev and prev[0] == "r" and prev[1] not in ("(", "[", "⌈", "|") and kind == "t":
            emit(" ")
        spaced = ("i", "n", "^", "_", "^_", "t", "frac", "sqrt")
        if prev and word and prev[0] in spaced and not (kind == "r" and x[1] == "⌈"):
            if not (prev[0] == "n" and kind == "i"):
                emit(" ")
        if kind in ("i", "r", "n", "t"):
            emit(x[1])
        elif kind == "p":
            emit(x[1] + " ")
        elif kind == "o":
            unary = prev is None or prev[0] == "o" or prev == ("r", "(")
            emit(x[1] if unary or x[1] in ("/", "·") else f" {x[1]} ")
        elif kind == "sep":
            emit("; ")
        elif kind == "g":
            out.extend(flat(x[1]))
        elif kind in ("^", "_", "^_"):
            out.extend(flat([x[1]]))
            style = 1 if kind == "^" else 2
            out.extend((t, style) for t, _ in flat(x[2]))
            if kind == "^_":
                out.extend((t, 1) for t, _ in flat(x[3]))
        elif kind == "frac":
            out.extend(wrap(x[1]))
            emit("/")
            out.extend(wrap(x[2]))
        elif kind == "sqrt":
            emit("√")
            out.extend(wrap(x[1]) if len(x[1]) > 1 else flat(x[1]))
        elif kind == "abs":
            emit("|")
            out.extend(flat(x[1]))
            emit("|")
        elif kind == "big":
            emit(x[1])
            if x[2]:
                out.extend((t, 2) for t, _ in flat(x[2]))
            if x[3]:
                out.extend((t, 1) for t, _ in flat(x[3]))
            emit(" ")
        prev = x
    return out


def eq_runs(text):
    runs = []
    for piece, style in flat(parse(text)):
        if not piece:
            continue
        if runs and runs[-1][1] == style:
            runs[-1][0] += piece
        else:
            runs.append([piece, style])
    for r in runs:
        r[0] = re.sub(r"  +", " ", r[0])
    if runs:
        runs[0][0] = runs[0][0].lstrip()
        runs[-1][0] = runs[-1][0].rstrip()
    return [r for r in runs if r[0]]
