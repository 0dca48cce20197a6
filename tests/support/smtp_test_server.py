#!/usr/bin/env python3
"""The tests' mail server: aiosmtpd on 127.0.0.1, on a free port.

It prints "PORT <n>" on its first line once it listens, then serves until it is terminated.
Each event goes to the log file as one record, in the order it happened: a line "record", lines
"<field>\t<base64 of the value's bytes>", a line "end". The events and their fields:

  connect   connection
  starttls  connection
  auth      connection, mechanism, tls (1/0): the AUTH command as it arrived
  login     connection, login, accepted (1/0)
  message   connection, tls, authenticated, mail_from, rcpt_to (one field per recipient), raw,
            the decoded headers subject, from, to, cc, date, message_id, date_valid (1/0),
            structure ("multipart/mixed(multipart/related(text/html,image/gif),...)"), then per
            leaf part: part (its content type), part.content_id, part.disposition,
            part.filename, part.charset, part.bytes (the decoded payload)

No password and no login exchange is ever written: an "auth" record holds the mechanism only.
"""

import argparse
import asyncio
import base64
import email
import email.policy
import email.utils
import logging
import signal
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult


def encoded(value):
    if isinstance(value, bool):
        value = "1" if value else "0"
    if isinstance(value, int):
        value = str(value)
    if isinstance(value, str):
        value = value.encode("utf-8", "surrogateescape")
    return base64.b64encode(value).decode("ascii")


class Log:
    def __init__(self, path):
        self.path = path

    def write(self, fields):
        """fields: a list of (name, value) pairs, "event" first."""
        text = "record\n" + "".join("%s\t%s\n" % (name, encoded(value)) for name, value in fields)
        with open(self.path, "a", encoding="ascii") as out:
            out.write(text + "end\n")


def structure(part):
    if part.is_multipart():
        return "%s(%s)" % (part.get_content_type(),
                           ",".join(structure(inner) for inner in part.iter_parts()))
    return part.get_content_type()


def message_fields(raw):
    message = email.message_from_bytes(raw, policy=email.policy.default)
    fields = [("raw", raw)]
    for name in ("subject", "from", "to", "cc", "date", "message-id"):
        value = message[name]
        fields.append((name.replace("-", "_"), "" if value is None else str(value)))
    try:
        valid = email.utils.parsedate_to_datetime(message["date"]) is not None
    except (TypeError, ValueError):
        valid = False
    fields.append(("date_valid", valid))
    fields.append(("structure", structure(message)))
    for part in message.walk():
        if part.is_multipart():
            continue
        fields.append(("part", part.get_content_type()))
        fields.append(("part.content_id", part["Content-ID"] or ""))
        fields.append(("part.disposition", part.get_content_disposition() or ""))
        fields.append(("part.filename", part.get_filename() or ""))
        fields.append(("part.charset", part.get_content_charset() or ""))
        fields.append(("part.bytes", part.get_payload(decode=True) or b""))
    return fields


class Handler:
    def __init__(self, log, rejected):
        self.log = log
        self.rejected = {address.lower() for address in rejected}

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.rejected:
            return "550 5.1.1 <%s>: Recipient address rejected: User unknown" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.log.write([("event", "message"), ("connection", server.number),
                        ("tls", session.ssl is not None),
                        ("authenticated", bool(session.authenticated)),
                        ("mail_from", envelope.mail_from)] +
                       [("rcpt_to", address) for address in envelope.rcpt_tos] +
                       message_fields(envelope.original_content))
        return "250 2.0.0 Message accepted for delivery"


class RecordingSMTP(SMTP):
    connections = 0

    def __init__(self, log, *args, **kwargs):
        super().__init__(*args, **kwargs)
        RecordingSMTP.connections += 1
        self.number = RecordingSMTP.connections
        self.log = log
        self.log.write([("event", "connect"), ("connection", self.number)])

    async def smtp_STARTTLS(self, arg):
        self.log.write([("event", "starttls"), ("connection", self.number)])
        return await super().smtp_STARTTLS(arg)

    async def smtp_AUTH(self, arg):
        # The mechanism only: an initial response would carry the credentials.
        mechanism = arg.split()[0].upper() if arg else ""
        self.log.write([("event", "auth"), ("connection", self.number), ("mechanism", mechanism),
                        ("tls", self._tls_protocol is not None)])
        return await super().smtp_AUTH(arg)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--log", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--reject", action="append", default=[],
                        help="a recipient answered with 550")
    args = parser.parse_args()
    # The library's notices (of its own deprecations, too) are no concern of the tests.
    logging.getLogger("mail.log").setLevel(logging.ERROR)

    log = Log(args.log)
    tls = None
    if args.cert:
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(args.cert, args.key)

    def authenticator(server, session, envelope, mechanism, auth_data):
        login = auth_data.login.decode("utf-8", "replace")
        accepted = (login == args.user and
                    auth_data.password.decode("utf-8", "replace") == args.password)
        log.write([("event", "login"), ("connection", server.number), ("login", login),
                   ("accepted", accepted)])
        return AuthResult(success=accepted)

    handler = Handler(log, args.reject)

    def factory():
        # Without TLS, AUTH is offered in the clear, so a client that would log in without it
        # shows in the log.
        return RecordingSMTP(log, handler, hostname="mail.test", tls_context=tls,
                             require_starttls=tls is not None, auth_require_tls=tls is not None,
                             authenticator=authenticator, enable_SMTPUTF8=True)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(factory, host="127.0.0.1", port=0))
    port = server.sockets[0].getsockname()[1]
    loop.add_signal_handler(signal.SIGTERM, loop.stop)
    loop.add_signal_handler(signal.SIGINT, loop.stop)
    print("PORT %d" % port, flush=True)
    try:
        loop.run_forever()
    finally:
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
