#!/usr/bin/env python3
"""Uses a data folder's two database files as a school's own tools would:
Python's sqlite3 module, with nothing of the programs registered. Checks each
file whole, reads every table, and adds, renames and deletes a student.

    outside_client.py FOLDER

Exit status 0 when all of it works, 1 otherwise."""
import pathlib
import sqlite3
import sys


def connect(path):
    # mode=rw: a missing file is an error, never a new empty database.
    return sqlite3.connect(pathlib.Path(path).resolve().as_uri() + "?mode=rw", uri=True)


def check(con, name):
    result = con.execute("PRAGMA integrity_check").fetchall()
    if result != [("ok",)]:
        raise RuntimeError(f"{name}: integrity_check says {result}")


def read_all(con, name):
    objects = con.execute("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')").fetchall()
    if not objects:
        raise RuntimeError(f"{name}: no tables")
    for (table,) in objects:
        con.execute(f'SELECT * FROM "{table}"').fetchall()


def write_student(con):
    cur = con.execute(
        "INSERT INTO Ravelkin (FirstName, Middle, LastName, Age, Grade) VALUES (?, ' ', ?, 7, '2')",
        ("Outside", "Client"))
    student = cur.lastrowid
    con.commit()
    con.execute("UPDATE Ravelkin SET FirstName = ?, HomeroomTeacher = ? WHERE StudentID = ?",
                ("Ömer", "Smith", student))
    con.commit()
    row = con.execute("SELECT FirstName, HomeroomTeacher FROM Ravelkin WHERE StudentID = ?", (student,)).fetchall()
    if row != [("Ömer", "Smith")]:
        raise RuntimeError(f"the renamed student reads back as {row}")
    con.execute("DELETE FROM Ravelkin WHERE StudentID = ?", (student,))
    con.commit()
    if con.execute("SELECT count(*) FROM Ravelkin WHERE StudentID = ?", (student,)).fetchone() != (0,):
        raise RuntimeError("the deleted student is still there")


def main(argv):
    if len(argv) != 2:
        print("usage: outside_client.py FOLDER", file=sys.stderr)
        return 2
    folder = pathlib.Path(argv[1])
    try:
        for name in ("orlendy.mdb", "words.mdb"):
            con = connect(folder / name)
            try:
                check(con, name)
                read_all(con, name)
                if name == "orlendy.mdb":
                    write_student(con)
                    check(con, name)
            finally:
                con.close()
    except (sqlite3.Error, RuntimeError) as e:
        print(f"outside_client: {e}", file=sys.stderr)
        return 1
    print("outside_client: both files checked, read and written")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
