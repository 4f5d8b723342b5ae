#!/usr/bin/env python3
"""Reads back what numbase-sheet wrote: the Moodle XML with an XML parser and Moodle's element
names, the GIFT and the CSV by their rules, the PDF's text with pdftotext; the same questions
and answers in all of them, and every answer in the PDF's key."""

import csv
import io
import re
import subprocess
import sys
import xml.etree.ElementTree as ET


def fail(message):
    print(f"check_exports.py: {message}", file=sys.stderr)
    sys.exit(1)


def expect(condition, message):
    if not condition:
        fail(message)


def gift_escaped(text):
    return re.sub(r"([~=#{}:])", r"\\\1", text)


def read_gift(path, title, variants):
    data = open(path, "rb").read()
    expect(not data.startswith(b"\xef\xbb\xbf"), "GIFT starts with a byte-order mark")
    expect(b"\r" not in data, "GIFT holds a carriage return")
    text = data.decode("utf-8")
    expect(text.endswith("\n\n"), "GIFT does not end in a blank line")
    lines = text.split("\n")[:-1]
    expect(all(line == "" for line in lines[1::2]), "a GIFT line is not followed by a blank one")
    questions = []
    variant = 0
    category = "$CATEGORY: " + gift_escaped(title.replace("/", "//")) + "/Варіант "
    for line in lines[0::2]:
        if line.startswith("$CATEGORY: "):
            variant += 1
            expect(line == category + str(variant), f"GIFT category line {line!r}")
            continue
        match = re.fullmatch(r"::(В(\d+)-\d+):: (.*) \{=(.*)\}", line)
        expect(match, f"GIFT question line {line!r}")
        expect(int(match.group(2)) == variant, f"GIFT question outside its category: {line!r}")
        for part in (match.group(3), match.group(4)):
            expect(not re.search(r"(?<!\\)[~=#{}:]", part), f"GIFT left unescaped: {part!r}")
        unescape = lambda s: re.sub(r"\\(.)", r"\1", s)
        questions.append((match.group(1), unescape(match.group(3)), unescape(match.group(4))))
    expect(variant == variants, f"GIFT has {variant} categories, not {variants}")
    return questions


def read_xml(path, title, variants):
    root = ET.parse(path).getroot()
    expect(root.tag == "quiz", f"XML root is {root.tag}")
    questions = []
    variant = 0
    for question in root:
        expect(question.tag == "question", f"XML child {question.tag}")
        kind = question.get("type")
        if kind == "category":
            variant += 1
            expected = "$course$/" + title.replace("/", "//") + f"/Варіант {variant}"
            expect(question.findtext("category/text") == expected,
                   f"XML category {question.findtext('category/text')!r}")
            continue
        expect(kind == "shortanswer", f"XML question type {kind}")
        expect([child.tag for child in question] == ["name", "questiontext", "usecase", "answer"],
               f"XML question elements {[child.tag for child in question]}")
        expect(question.find("questiontext").get("format") == "plain_text", "questiontext format")
        expect(question.findtext("usecase") == "0", "usecase is not 0")
        answers = question.findall("answer")
        expect(len(answers) == 1, "not exactly one answer")
        expect(answers[0].get("fraction") == "100" and answers[0].get("format") == "plain_text",
               "answer attributes")
        questions.append((question.findtext("name/text"), question.findtext("questiontext/text"),
                          answers[0].findtext("text")))
    expect(variant == variants, f"XML has {variant} categories, not {variants}")
    return questions


def read_csv(path):
    data = open(path, "rb").read()
    expect(data.startswith(b"\xef\xbb\xbf"), "CSV has no byte-order mark")
    text = data.decode("utf-8-sig")
    expect(text.endswith("\r\n") and "\n" not in text.replace("\r\n", ""), "CSV record ends")
    rows = list(csv.reader(io.StringIO(text, newline="")))
    expect(rows[0] == ["variant", "task", "topic", "question", "answer"], f"CSV header {rows[0]}")
    questions = []
    for variant, task, topic, question, answer in rows[1:]:
        expect(topic in ("from-decimal", "to-decimal", "groups"), f"CSV topic {topic}")
        questions.append((f"В{variant}-{task}", question, answer))
    return questions


def pdf_pages(path):
    text = subprocess.run(["pdftotext", path, "-"], check=True, capture_output=True,
                          text=True).stdout
    pages = text.split("\f")
    if pages and not pages[-1].strip():
        pages.pop()
    return [" ".join(page.split()) for page in pages], pages


def check_pdf(path, title, seed, variants, questions):
    flat, pages = pdf_pages(path)
    for k, page in enumerate(flat, 1):
        footer = f"{title} · зерно {seed} · сторінка {k} з {len(flat)}"
        expect(page.endswith(footer), f"page {k} does not end in {footer!r}: {page[-200:]!r}")
    key = next(k for k, page in enumerate(pages) if page.strip().startswith("Відповіді"))
    firsts = [k for k in range(key) if pages[k].strip().startswith(title)]
    expect(len(firsts) == variants, f"{len(firsts)} variant first pages, not {variants}")
    expect(firsts[0] == 0, "the sheet does not start with variant 1")
    for number, first in enumerate(firsts, 1):
        end = firsts[number] if number < len(firsts) else key
        for k in range(first, end):
            headings = [line for line in pages[k].split("\n") if line.startswith("Варіант ")]
            expect(headings == [f"Варіант {number}"], f"page {k + 1} headings {headings}")
    key_text = " ".join(flat[key:])
    expect("Прізвище" not in key_text, "the key shares a page with a variant")
    at = 0
    for name, _, answer in questions:
        variant, task = name[1:].split("-")
        if task == "1":
            at = key_text.find(f"Варіант {variant} ", at)
            expect(at >= 0, f"no block for variant {variant} in the key")
        found = key_text.find(f" {task}. {answer} ", at)
        expect(found >= 0, f"answer {task}. {answer} of variant {variant} not in the key")
        at = found


def main():
    pdf, gift, xml_path, csv_path, title, seed, variants, tasks = sys.argv[1:]
    variants, tasks = int(variants), int(tasks)
    from_gift = read_gift(gift, title, variants)
    from_xml = read_xml(xml_path, title, variants)
    from_csv = read_csv(csv_path)
    expect(len(from_gift) == variants * tasks, f"{len(from_gift)} questions")
    expect(from_xml == from_gift, "the XML's questions differ from the GIFT's")
    expect(from_csv == from_gift, "the CSV's questions differ from the GIFT's")
    names = [f"В{v}-{m}" for v in range(1, variants + 1) for m in range(1, tasks + 1)]
    expect([name for name, _, _ in from_gift] == names, "question names out of order")
    check_pdf(pdf, title, seed, variants, from_gift)


main()
