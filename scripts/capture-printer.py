#!/usr/bin/env python3
"""A stand-in receipt printer: stores the bytes of each connection (one job) in its own file.

usage: capture-printer.py PORT DIR
Files are DIR/job-0001.bin, job-0002.bin, ... and appear only once the job is complete.
"""
import os
import socket
import sys


def main():
    port, folder = int(sys.argv[1]), sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", port))
    server.listen(8)
    count = 0
    while True:
        conn, _ = server.accept()
        count += 1
        chunks = []
        with conn:
            while True:
                data = conn.recv(65536)
                if not data:
                    break
                chunks.append(data)
        name = os.path.join(folder, "job-%04d.bin" % count)
        with open(name + ".part", "wb") as out:
            out.write(b"".join(chunks))
        os.rename(name + ".part", name)


if __name__ == "__main__":
    main()
