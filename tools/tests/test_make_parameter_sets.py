"""The parameter-set tool reads its table: numbers with their limits, texts and lists of texts in
double quotes (with spaces, without limits), lists of decimal numbers (without limits), names
without a value, and refuses what the stored form cannot hold. The factory table gives the Y scale
measure the maximum that the sewing screens read as the measure."""
import pathlib
import sys
import tempfile
import unittest

# The tool is a script beside this folder, imported as a module (without leaving a compiled copy
# in the source tree).
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
import make_parameter_sets as tool  # noqa: E402


def read(lines):
    """The sets of a table of the given lines, under the set [T]."""
    with tempfile.TemporaryDirectory() as folder:
        table = pathlib.Path(folder) / "table.txt"
        table.write_text("[T]\n" + "\n".join(lines) + "\n")
        saved = tool.TABLE
        tool.TABLE = table
        try:
            return tool.read_table(tool.read_dictionary())["T"]
        finally:
            tool.TABLE = saved


class ParameterTable(unittest.TestCase):
    def test_values_of_every_type(self):
        cases = [
            ('KVD_NPX_STEPPER_STRATEGY "Default"', (336, tool.STRING, ["Default"])),
            ('KVD_TTA_THREAD_DESCRIPTION   "Polyester 40"  # a comment', (505, tool.STRING, ["Polyester 40"])),
            ("SEW_FEED_DOG_BALANCE_ADJUSTMENT 0 -10 10", (161, tool.LONG, [0, -10, 10])),
            ("KVD_TTA_THREAD_CORRECTION_LOW -0.05", (503, tool.FLOAT, [-0.05])),
            ('KVD_PRESSER_FOOT_POSSIBLE_NAMES "1C" "3A"', (368, tool.STRING_VECTOR, [["1C", "3A"]])),
            ('KVD_PRESSER_FOOT_POSSIBLE_NAMES "open toe"', (368, tool.STRING_VECTOR, [["open toe"]])),
            ("KVD_PRESSER_FOOT_POSSIBLE_NAMES", (368, tool.STRING_VECTOR, [[]])),
            ("KVD_NEEDLE_WIDTH_RANGE -0.4 0.4", (330, tool.DOUBLE_VECTOR, [[-0.4, 0.4]])),
            ("KVD_NEEDLE_WIDTH_RANGE -1.4 -0.6 0.6 1.4", (330, tool.DOUBLE_VECTOR, [[-1.4, -0.6, 0.6, 1.4]])),
            ("KVD_NEEDLE_WIDTH_RANGE 3", (330, tool.DOUBLE_VECTOR, [[3.0]])),
            ("KVD_NEEDLE_WIDTH_RANGE", (330, tool.DOUBLE_VECTOR, [[]])),
            ("KVD_NPX_STEPPER_STRATEGY", (336, tool.STRING, [])),  # the name alone: no value
            ("SEW_FEED_DOG_BALANCE_ADJUSTMENT  # none yet", (161, tool.LONG, [])),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                self.assertEqual(read([line]), [expected])

    def test_refused_lines(self):
        cases = [
            "KVD_NPX_STEPPER_STRATEGY Default",  # a text without quotes
            'KVD_NPX_STEPPER_STRATEGY "Default',  # without its closing quote
            'KVD_NPX_STEPPER_STRATEGY "A" "B" "C"',  # a text takes no limits
            'KVD_NPX_STEPPER_STRATEGY "<Default>"',  # the stored form would need escapes
            'SEW_FEED_DOG_BALANCE_ADJUSTMENT "0"',  # a number in quotes
            "SEW_FEED_DOG_BALANCE_ADJUSTMENT 11 -10 10",  # outside its limits
            "KVD_PRESSER_FOOT_POSSIBLE_NAMES 1C 3A",  # list members without quotes
            'KVD_PRESSER_FOOT_POSSIBLE_NAMES "1C" 3A',  # one of them
            'KVD_PRESSER_FOOT_POSSIBLE_NAMES "1C" "<3A>"',  # the stored form would need escapes
            'KVD_NEEDLE_WIDTH_RANGE -0.4 "0.4"',  # a number in quotes
            "KVD_NEEDLE_WIDTH_RANGE -0.4 wide",  # not a number
            "KVD_NEEDLE_WIDTH_RANGE -inf 0.4",  # not finite
            "KVD_NEEDLE_WIDTH_RANGE 0.4 nan",
        ]
        for line in cases:
            with self.subTest(line=line):
                with self.assertRaises(tool.TableError):
                    read([line])

    def test_a_text_is_stored_in_quotes(self):
        document = tool.document("NPX", 51, read(['KVD_NPX_STEPPER_STRATEGY "Default"']))
        self.assertIn('<ID>336 </ID>\r\n<Def>"Default"</Def>', document)

    def test_a_list_is_stored_as_its_quoted_members(self):
        document = tool.document("KVD_PFT_1C", 132, read(['KVD_PRESSER_FOOT_POSSIBLE_NAMES "1C" "3A"']))
        self.assertIn('<ID>368 </ID>\r\n<Def><e>"1C"</e><e>"3A"</e></Def>', document)

    def test_a_decimal_list_is_stored_as_its_members_in_the_machines_float_form(self):
        document = tool.document("KVD_NEEDLE_TWIN", 161, read(["KVD_NEEDLE_WIDTH_RANGE -1.4 -0.6 0.6 12.5"]))
        self.assertIn("<ID>330 </ID>\r\n<Def><e>-1.400000e+000 </e><e>-6.000000e-001 </e><e>6.000000e-001 </e>"
                      "<e>1.250000e+001 </e></Def>", document)
        empty = tool.document("KVD_NEEDLE_NONE", 161, read(["KVD_NEEDLE_WIDTH_RANGE"]))
        self.assertIn("<ID>330 </ID>\r\n<Def></Def>", empty)

    def test_a_parameter_without_a_value_is_stored_without_a_default(self):
        document = tool.document("T", 56, read(["KVD_NPX_STEPPER_STRATEGY", "SEW_FEED_DOG_BALANCE_ADJUSTMENT 0"]))
        self.assertIn("<ID>161 </ID>\r\n<Def>0 </Def>\r\n</Element>", document)
        self.assertIn("<ID>336 </ID>\r\n</Element>", document)



class FactoryTable(unittest.TestCase):
    def test_the_y_scale_measure_is_its_value_and_its_maximum(self):
        # The stitch processor scales a segment's Y with the measure's value, the sewing screens
        # turn the Y scale back into a stitch length with its maximum: a maximum other than the
        # value shows every stitch length wrong by their ratio.
        dictionary = tool.read_dictionary()
        measure = dictionary["SEW_SCALE_MEASURE_Y"][0]
        found = [values for parameters in tool.read_table(dictionary).values() for pid, _, values in parameters
                 if pid == measure]
        self.assertEqual(len(found), 1)
        value, _, maximum = found[0]
        self.assertEqual(maximum, value)


if __name__ == "__main__":
    unittest.main()
