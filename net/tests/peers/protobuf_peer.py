#!/usr/bin/python3
"""Reference protobuf peer for the codec tests: python3-protobuf over the classes protoc made.

usage: protobuf_peer.py MODULE_DIR MODULE TYPE COMMAND
  decode     protobuf bytes on stdin -> JSON on stdout (field names as in the .proto)
  encode     JSON on stdin -> protobuf bytes on stdout
  text2json  protobuf text format on stdin -> JSON on stdout
  json2text  JSON on stdin -> protobuf text format on stdout
"""
import importlib
import json
import sys

from google.protobuf import json_format, text_format


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    module_dir, module, type_name, command = sys.argv[1:]
    sys.path.insert(0, module_dir)
    message = getattr(importlib.import_module(module), type_name)()
    data = sys.stdin.buffer.read()
    if command == "decode":
        message.ParseFromString(data)
    elif command in ("encode", "json2text"):
        json_format.Parse(data.decode("utf-8"), message)
    elif command == "text2json":
        text_format.Parse(data.decode("utf-8"), message)
    else:
        sys.exit(__doc__)
    if command == "encode":
        sys.stdout.buffer.write(message.SerializeToString())
    elif command == "json2text":
        sys.stdout.write(text_format.MessageToString(message, as_utf8=True))
    else:
        sys.stdout.write(json.dumps(json_format.MessageToDict(message, preserving_proto_field_name=True),
                                    ensure_ascii=False))


if __name__ == "__main__":
    main()
