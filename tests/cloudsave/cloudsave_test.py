#!/usr/bin/env python3
"""The development cloud-save service on its own, and the headless game against it over real HTTPS.

Usage: cloudsave_test.py QELPUZZLE ASSETS SERVER_SCRIPT [unittest arguments]

Every test starts the service itself on 127.0.0.1 with a free port and a certificate the service
makes at start, and stops it again; the game gets the host, the credential and the certificate
through --settings. Waits are bounded: the game's own wait-network, and timeouts on every process.
"""
import base64
import contextlib
import http.client
import io
import json
import os
import runpy
import select
import shutil
import socket
import sqlite3
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import types
import unittest
import urllib.error
import urllib.request

QELPUZZLE, ASSETS, SERVER_SCRIPT = sys.argv[1:4]
USER, PASSWORD = "qelpuzzle-dev", "correct horse battery staple"
IDENTITY = "424242"
APP_ID = "qelpuzzle"
# Generous for a loaded two-core machine; each is an upper bound, not a wait.
START_TIMEOUT = 30
GAME_TIMEOUT = 120
NETWORK_WAIT = 30


class CloudSaveService:
    """The service as a child process; stop() (or the with-block's end) ends it for certain."""

    def __init__(self, data_dir, *options):
        self.data_dir = data_dir
        os.makedirs(data_dir, exist_ok=True)
        self.password_file = os.path.join(data_dir, "password")
        with open(os.open(self.password_file, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "w") as file:
            file.write(PASSWORD + "\n")
        # A file, not a pipe: a log nobody reads while the test runs must not fill and stall the service.
        self.log_file = os.path.join(data_dir, "service.log")
        with open(self.log_file, "wb") as log:
            self.process = subprocess.Popen(
                [sys.executable, SERVER_SCRIPT, "--user", USER, "--password-file", self.password_file, "--port", "0",
                 "--data-dir", data_dir, "--exit-with-parent", *options],
                stdout=subprocess.PIPE, stderr=log)
        try:
            listening, certificate = self._first_lines(2)
        except Exception:
            self.stop()
            raise
        assert listening.startswith("listening on https://127.0.0.1:"), listening
        assert certificate.startswith("certificate "), certificate
        self.base = listening[len("listening on "):]
        self.port = int(self.base.rsplit(":", 1)[1])
        self.certificate = certificate[len("certificate "):]

    def _first_lines(self, count):
        """The first `count` lines of output, read straight from the pipe so that none sits in a buffer."""
        output = b""
        deadline = time.monotonic() + START_TIMEOUT
        while output.count(b"\n") < count:
            ready, _, _ = select.select([self.process.stdout], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                raise RuntimeError("the cloud-save service did not start in time")
            chunk = os.read(self.process.stdout.fileno(), 4096)
            if not chunk:
                raise RuntimeError(f"the cloud-save service ended (status {self.process.poll()})")
            output += chunk
        return output.decode("utf-8").splitlines()[:count]

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    def log(self):
        with open(self.log_file, encoding="utf-8") as log:
            return log.read().splitlines()

    def rows(self):
        """Every stored record: (appId, fbId) -> (hints, level, stage)."""
        with sqlite3.connect(os.path.join(self.data_dir, "cloudsave.sqlite")) as db:
            return {(a, f): (h, l, s) for a, f, h, l, s in
                    db.execute("SELECT app_id, fb_id, hints, level, stage FROM progress")}

    def post(self, path, body, credential=(USER, PASSWORD), raw=None):
        """(status, answer) of a POST; `raw` is sent as the body instead of the JSON of `body`."""
        data = raw if raw is not None else json.dumps(body).encode("utf-8")
        request = urllib.request.Request(self.base + path, data=data, method="POST")
        request.add_header("Content-Type", "application/json; charset=utf-8")
        if credential is not None:
            token = base64.b64encode(("%s:%s" % credential).encode("utf-8")).decode("ascii")
            request.add_header("Authorization", "Basic " + token)
        return self._open(request)

    def get(self, path):
        return self._open(urllib.request.Request(self.base + path))

    def context(self):
        return ssl.create_default_context(cafile=self.certificate)

    def tls(self, source="127.0.0.1"):
        """A keep-alive HTTPS connection to the service from the loopback address `source`."""
        return http.client.HTTPSConnection("127.0.0.1", self.port, context=self.context(), timeout=START_TIMEOUT,
                                           source_address=(source, 0))

    def _open(self, request):
        context = self.context()
        try:
            with urllib.request.urlopen(request, context=context, timeout=START_TIMEOUT) as answer:
                return answer.status, answer.read()
        except urllib.error.HTTPError as error:
            return error.code, error.read()


def write_private(path, text):
    with open(os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "w", encoding="utf-8") as file:
        file.write(text)


def settings_for(service_base, certificate, password=PASSWORD):
    return (f"cloudSaveHost = {service_base}\ncloudSaveAppId = {APP_ID}\ncloudSaveUser = {USER}\n"
            f"cloudSavePassword = {password}\ncaBundle = {certificate}\nreachabilityPage = {service_base}/\n")


class Run:
    """One headless run of the game: its dumps, in order."""

    def __init__(self, completed):
        self.output = completed.stdout.splitlines()
        self.states = [json.loads(line[len("dump state "):]) for line in self.output if line.startswith("dump state ")]
        self.prefs = [json.loads(line[len("dump prefs "):]) for line in self.output if line.startswith("dump prefs ")]
        logs = [json.loads(line[len("dump log "):]) for line in self.output if line.startswith("dump log ")]
        self.log = logs[-1] if logs else []


def play(work, name, data_dir, settings, script, status=0, options=()):
    """Runs `script` headless on `data_dir` with `settings` and the game's `options`; fails the test
    unless it exits with `status`."""
    settings_file = os.path.join(work, name + ".settings")
    script_file = os.path.join(work, name + ".qps")
    write_private(settings_file, settings)
    with open(script_file, "w", encoding="utf-8") as file:
        file.write(script)
    completed = subprocess.run(
        [QELPUZZLE, "--headless", "--script", script_file, "--data-dir", data_dir, "--assets", ASSETS,
         "--settings", settings_file, *options],
        capture_output=True, text=True, timeout=GAME_TIMEOUT, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    if completed.returncode != status:
        raise AssertionError(f"{name}: qelpuzzle exited with {completed.returncode}\n{completed.stderr}\n{completed.stdout}")
    run = Run(completed)
    run.errors = completed.stderr
    return run


# A returning player past the tutorial on the main menu; PROGRESS lines add what they played.
RETURNING = """pref "User Defalut Has Key Values" true
pref "Needs Tutorial to be played to player" false
pref "Level Unlocked Details for Level ID:1" true
pref "Stage Unlocked Details for Level ID:1 of Stage ID:1" true
{progress}host-answer currentInternetConnectionStatus true
wait 5.5
wait-network {wait}
"""
WITH_PROGRESS = """pref "Game Hint Stored" 7
pref "Last Played Level ID" 2
pref "Last Played Stage Details for Level ID:2" 5
"""
NO_PROGRESS = 'pref "Game Hint Stored" 5\n'
# The identity the host's login gives; the first device has it from --facebook-id instead.
ANSWER_IDENTITY = f"host-answer getFBUserID {IDENTITY}\n"
LOG_IN = f"""tap-node image=MainMenu/Save.png
wait-network {NETWORK_WAIT}
dump state
dump prefs
"""


def returning(progress):
    return RETURNING.format(progress=progress, wait=NETWORK_WAIT)


def completed_key(level, stage):
    return f"Stage Completed Details for Level ID:{level} of Stage ID:{stage}"


def unlocked_key(level, stage):
    return f"Stage Unlocked Details for Level ID:{level} of Stage ID:{stage}"


class ServiceTest(unittest.TestCase):
    """The service's own rules, spoken to as any client would."""

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="qel-cloudsave-")
        self.service = CloudSaveService(os.path.join(self.work, "service"))

    def tearDown(self):
        self.service.stop()
        shutil.rmtree(self.work, ignore_errors=True)

    def test_a_saved_record_reads_back_and_an_unknown_identity_reads_empty(self):
        self.assertEqual(self.service.post("/getData", {"appId": APP_ID, "fbId": "1"}), (200, b"{}"))
        self.assertEqual(self.service.post("/saveData", {"appId": APP_ID, "fbId": "1", "hints": 4, "lvl": [3, 9]}),
                         (200, b"{}"))
        self.assertEqual(self.service.post("/saveData", {"appId": APP_ID, "fbId": "1", "hints": 6, "lvl": [3, 12]})[0],
                         200)
        self.assertEqual(self.service.post("/getData", {"appId": APP_ID, "fbId": "1"}),
                         (200, b'{"hints":6,"lvl":[3,12]}'))
        # One row per app and identity.
        self.assertEqual(self.service.post("/getData", {"appId": "other", "fbId": "1"}), (200, b"{}"))
        self.assertEqual(self.service.rows(), {(APP_ID, "1"): (6, 3, 12)})

    def test_requests_without_the_credential_are_refused(self):
        for credential in [None, (USER, "wrong"), ("someone", PASSWORD), (USER, PASSWORD + "x")]:
            with self.subTest(credential=credential):
                status, _ = self.service.post("/saveData", {"appId": APP_ID, "fbId": "1", "hints": 1, "lvl": [1, 1]},
                                              credential=credential)
                self.assertEqual(status, 401)
        self.assertEqual(self.service.rows(), {})

    def test_bodies_over_64_kib_and_malformed_bodies_are_refused(self):
        cases = [(b"{" + b" " * (64 * 1024) + b"}", 413), (b"[1, 2]", 400), (b"\xff{}", 400),
                 (b'{"appId": "a", "fbId": "1", "hints": true, "lvl": [1, 1]}', 400),
                 (b'{"appId": "a", "fbId": "1", "hints": 1, "lvl": [1]}', 400), (b"[" * 60000, 400)]
        for raw, status in cases:
            with self.subTest(body=raw[:40]):
                self.assertEqual(self.service.post("/saveData", None, raw=raw)[0], status)
        self.assertEqual(self.service.rows(), {})

    def test_the_reachability_page_answers_and_nothing_else_does(self):
        self.assertEqual(self.service.get("/")[0], 200)
        self.assertEqual(self.service.get("/getData")[0], 404)
        self.assertEqual(self.service.post("/other", {})[0], 404)

    def test_plain_http_is_not_served(self):
        with self.assertRaises((urllib.error.URLError, ConnectionError, OSError)):
            urllib.request.urlopen(f"http://127.0.0.1:{self.service.port}/", timeout=START_TIMEOUT).read()

    def test_an_id_holding_a_lone_surrogate_is_a_bad_request(self):
        for body in [b'{"appId": "qelpuzzle", "fbId": "\\ud800"}', b'{"appId": "\\udfff", "fbId": "1"}']:
            for path in ["/getData", "/saveData"]:
                with self.subTest(path=path, body=body):
                    self.assertEqual(self.service.post(path, None, raw=body[:-1] + b', "hints": 1, "lvl": [1, 1]}')[0],
                                     400)
        self.assertEqual(self.service.rows(), {})

    def test_every_answer_is_logged_in_one_line_without_the_credential_or_the_identity(self):
        identity = "fb-31337"
        self.service.post("/saveData", {"appId": APP_ID, "fbId": identity, "hints": 3, "lvl": [2, 2]})
        self.service.post("/getData", {"appId": APP_ID, "fbId": identity}, credential=(USER, "wrong"))
        self.service.get("/nowhere")
        self.service.stop()
        log = self.service.log()
        self.assertEqual(len(log), 3, log)
        line = r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d+Z 127\.0\.0\.1 "
        self.assertRegex(log[0], line + r"POST /saveData 200 2$")
        self.assertRegex(log[1], line + r"POST /getData 401 \d+$")
        self.assertRegex(log[2], line + r"GET /nowhere 404 \d+$")
        token = base64.b64encode(f"{USER}:{PASSWORD}".encode()).decode()
        for secret in [identity, PASSWORD, token, "wrong"]:
            self.assertFalse(any(secret in entry for entry in log), secret)

    def test_keep_alive_answers_go_out_in_one_write_each(self):
        # The service's own classes in this process, over the certificate the running one made.
        server_module = types.SimpleNamespace(**runpy.run_path(SERVER_SCRIPT, run_name="cloudsave_server"))
        writes = []
        real_send = server_module.DeadlineSocket.send
        server_module.DeadlineSocket.send = lambda socket_, *args: writes.append(1) or real_send(socket_, *args)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(self.service.certificate, os.path.join(self.service.data_dir, "key.pem"))
        store = server_module.ProgressStore(os.path.join(self.work, "in-process.sqlite"))
        expected = b"Basic " + base64.b64encode(f"{USER}:{PASSWORD}".encode())
        server = server_module.TlsServer(("127.0.0.1", 0), context, store, expected)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        with contextlib.redirect_stderr(io.StringIO()):  # its log lines
            try:
                connection = http.client.HTTPSConnection("127.0.0.1", server.server_address[1],
                                                         context=self.service.context(), timeout=START_TIMEOUT)
                for _ in range(3):
                    connection.request("GET", "/")
                    self.assertEqual(connection.getresponse().read(), b"ok\n")
                connection.close()
            finally:
                server.shutdown()
                server.server_close()
        self.assertEqual(len(writes), 3, "headers and body in one write, for each of three answers")


class ServiceLimitsTest(unittest.TestCase):
    """What the service does against clients that hold it up or guess."""

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="qel-cloudsave-limits-")

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def test_connections_beyond_the_cap_are_closed_until_one_ends(self):
        with CloudSaveService(os.path.join(self.work, "service"), "--max-connections", "2") as service:
            idle = [socket.create_connection(("127.0.0.1", service.port)) for _ in range(2)]
            # Held: the two connections' threads have taken both slots once a request is turned away.
            with self.assertRaises((ssl.SSLError, ConnectionError, OSError)):
                for _ in range(50):
                    service.get("/")
                    time.sleep(0.1)
            for connection in idle:
                connection.close()
            for _ in range(50):
                try:
                    self.assertEqual(service.get("/")[0], 200)
                    break
                except (urllib.error.URLError, ConnectionError, OSError):
                    time.sleep(0.1)
            else:
                self.fail("the service did not take connections again")

    def test_a_request_sent_slowly_is_cut_at_its_deadline(self):
        with CloudSaveService(os.path.join(self.work, "service"), "--request-deadline", "1") as service:
            with service.context().wrap_socket(socket.create_connection(("127.0.0.1", service.port)),
                                               server_hostname="127.0.0.1") as connection:
                # A byte every 0.2 s: no single read waits long, and the whole would take a minute.
                request = b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + b"x" * 300 + b"\r\n\r\n"
                connection.settimeout(0.2)
                closed = False
                for byte in request:
                    try:
                        connection.sendall(bytes([byte]))
                        closed = connection.recv(1) == b""
                    except TimeoutError:
                        pass  # nothing from the service yet: the next byte
                    except (ssl.SSLError, ConnectionError):
                        closed = True
                    if closed:
                        break
                self.assertTrue(closed, "the slow request was served to its end")
            self.assertEqual(service.get("/")[0], 200)

    def test_an_address_that_keeps_guessing_is_made_to_wait_and_others_are_not(self):
        backoff = 3.0
        with CloudSaveService(os.path.join(self.work, "service"), "--auth-backoff", str(backoff)) as service:
            body = {"appId": APP_ID, "fbId": "1"}
            for attempt in range(5):
                self.assertEqual(service.post("/getData", body, credential=(USER, f"guess {attempt}"))[0], 401)
            self.assertEqual(service.post("/getData", body, credential=(USER, "guess 5"))[0], 429)
            self.assertEqual(service.post("/getData", body)[0], 429, "the right one waits too: no oracle")
            other = service.tls(source="127.0.0.2")
            token = base64.b64encode(f"{USER}:{PASSWORD}".encode()).decode()
            other.request("POST", "/getData", json.dumps(body), {"Authorization": "Basic " + token})
            self.assertEqual(other.getresponse().status, 200, "another address is not slowed")
            other.close()
            time.sleep(backoff + 0.5)
            self.assertEqual(service.post("/getData", body)[0], 200, "the wait ends")


class GameAgainstServiceTest(unittest.TestCase):
    """The headless game against the running service."""

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="qel-cloudsave-game-")
        self.service = CloudSaveService(os.path.join(self.work, "service"))
        self.settings = settings_for(self.service.base, self.service.certificate)

    def tearDown(self):
        self.service.stop()
        shutil.rmtree(self.work, ignore_errors=True)

    def device(self, name):
        return os.path.join(self.work, name)

    def test_progress_goes_up_from_one_device_and_comes_down_on_another(self):
        first = play(self.work, "first", self.device("first"), self.settings, returning(WITH_PROGRESS) + LOG_IN,
                     options=["--facebook-id", IDENTITY])
        state = first.states[-1]
        self.assertTrue(state["network"], "the reachability page on the service answered")
        self.assertTrue(state["fbLinked"])
        self.assertFalse(state["restoredPopupRequested"], "nothing was saved yet: nothing to restore")
        self.assertEqual(first.prefs[-1]["User FB ID"], IDENTITY)
        self.assertEqual(self.service.rows(), {(APP_ID, IDENTITY): (7, 2, 5)})

        second = play(self.work, "second", self.device("second"), self.settings,
                      returning(NO_PROGRESS) + ANSWER_IDENTITY + LOG_IN + f"""wait 1
tap-node text=OK
wait 1
dump state
play 2 5
solve
tap-node text=NEXT
wait-network {NETWORK_WAIT}
dump state
dump log
""")
        restored, after = second.states[0], second.states[-1]
        self.assertTrue(restored["fbLinked"])
        self.assertTrue(restored["restoredPopupRequested"])
        self.assertEqual(restored["popup"], 5, "the progress-restored popup is up")
        self.assertEqual(second.states[1]["popup"], 14, "its OK button closed it")
        self.assertEqual(restored["hints"], 7, "local 5, cloud 7: the larger")
        prefs = second.prefs[-1]
        self.assertTrue(all(prefs.get(completed_key(1, stage)) for stage in range(1, 51)))
        self.assertTrue(all(prefs.get(completed_key(2, stage)) for stage in range(1, 5)))
        self.assertTrue(prefs.get(unlocked_key(2, 5)))
        self.assertNotIn(completed_key(2, 5), prefs)
        # Finishing 2-5 and moving on uploads 2-6 from the linked device, once the board has faded:
        # wait-network straight after NEXT waits for that upload.
        self.assertEqual((after["level"], after["stage"]), (2, 6))
        self.assertEqual(self.service.rows(), {(APP_ID, IDENTITY): (7, 2, 6)})
        self.assertTrue(second.log, "the run dumped its log")
        self.assertFalse(any(IDENTITY in line or PASSWORD in line for line in second.log), second.log)

    def test_a_wrong_credential_changes_nothing_and_shows_nothing(self):
        self.service.post("/saveData", {"appId": APP_ID, "fbId": IDENTITY, "hints": 9, "lvl": [4, 4]})
        before = self.service.rows()
        run = play(self.work, "wrong", self.device("wrong"), settings_for(self.service.base, self.service.certificate,
                                                                            "not the password"),
                   returning(WITH_PROGRESS) + ANSWER_IDENTITY + LOG_IN)
        state = run.states[-1]
        self.assertFalse(state["fbLinked"])
        self.assertTrue(state["syncRequested"])
        self.assertFalse(state["restoredPopupRequested"])
        self.assertEqual(state["popup"], 14)
        self.assertNotIn("User FB ID", run.prefs[-1])
        self.assertEqual(run.prefs[-1]["Game Hint Stored"], 7)
        self.assertEqual(self.service.rows(), before)

    def test_a_stopped_service_leaves_the_device_unlinked_until_the_next_launch(self):
        stopped_base, certificate = self.service.base, self.service.certificate
        self.service.stop()
        device = self.device("offline")
        # A hang fails the run itself: play() gives the game GAME_TIMEOUT seconds.
        run = play(self.work, "offline", device, settings_for(stopped_base, certificate),
                   returning(WITH_PROGRESS) + ANSWER_IDENTITY + LOG_IN + f"""tap-node image=MainMenu/Save.png
wait-network {NETWORK_WAIT}
dump state
dump log
""")
        self.assertEqual(len(run.states), 2, "each login dumped its state")
        for state in run.states:
            self.assertFalse(state["fbLinked"])
            self.assertFalse(state["restoredPopupRequested"])
            self.assertEqual(state["popup"], 14)
            self.assertFalse(state["network"])
        self.assertEqual(sum("Cloud save: read sent" in line for line in run.log), 1,
                         "a second login in the same run sends no second read")

        self.service = CloudSaveService(os.path.join(self.work, "service"))
        self.service.post("/saveData", {"appId": APP_ID, "fbId": IDENTITY, "hints": 2, "lvl": [3, 10]})
        # The next launch: the host still knows the identity, and the launch sync reads it.
        relaunch = play(self.work, "relaunch", device, settings_for(self.service.base, self.service.certificate),
                        f"host-answer getFBUserID {IDENTITY}\nwait 5\nwait-network {NETWORK_WAIT}\ndump state\ndump prefs\n")
        state = relaunch.states[-1]
        self.assertTrue(state["fbLinked"])
        self.assertTrue(state["restoredPopupRequested"])
        self.assertEqual(state["hints"], 7, "local 7, cloud 2: the local count stays from 4 up")
        self.assertTrue(relaunch.prefs[-1].get(completed_key(3, 9)))

    def test_wait_network_fails_the_script_when_an_answer_does_not_come_in_time(self):
        # Takes connections and never answers: the TLS handshake of the reachability fetch stalls.
        with socket.create_server(("127.0.0.1", 0)) as silent:
            page = f"https://127.0.0.1:{silent.getsockname()[1]}"
            run = play(self.work, "stalled", self.device("stalled"), settings_for(page, self.service.certificate),
                       "host-answer currentInternetConnectionStatus true\nwait 1\nwait-network 0.5\ndump state\n",
                       status=2)
        self.assertIn("HTTP requests still pending after 0.5 s", run.errors)
        self.assertEqual(run.states, [], "the script stopped at wait-network")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)
