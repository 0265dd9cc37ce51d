"""A test case over small projects made and checked side by side.

A subclass names its projects (SCENARIOS: name -> anything) and how one is
made and checked (run_scenario(root, name) -> (status or None, output), None
when the project itself could not be made); each test then asks for one
project's result with the status it expects.
"""
import concurrent.futures
import shutil
import tempfile
import unittest


class ScenarioCase(unittest.TestCase):
    SCENARIOS = {}
    PREFIX = "scenarios-"

    @staticmethod
    def run_scenario(root, name):
        raise NotImplementedError

    @classmethod
    def setUpClass(cls):
        # The projects are made side by side: a configure takes a second or two.
        cls.root = tempfile.mkdtemp(prefix=cls.PREFIX)
        with concurrent.futures.ThreadPoolExecutor(max_workers=len(cls.SCENARIOS)) as pool:
            futures = {name: pool.submit(cls.run_scenario, cls.root, name) for name in cls.SCENARIOS}
            cls.results = {name: f.result() for name, f in futures.items()}

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def result(self, name, expected_status):
        status, out = self.results[name]
        self.assertIsNotNone(status, f"making the {name} project failed:\n{out}")
        self.assertEqual(status, expected_status, out)
        return out
