// The message layer: requests, notifies, responses, pushes and bad messages.
#include "net/codec/MessageProtocol.h"

#include "net/tests/NetTestUtil.h"

#include <gtest/gtest.h>

namespace {

using namespace Networks;
using NetTest::Bytes;
using NetTest::Cat;
using NetTest::Doc;
using NetTest::ErrorOf;
using NetTest::Of;

// A handshake's "sys": a route dictionary and one proto route each way.
class MessageProtocolTest : public ::testing::Test {
 protected:
  Json::Document dict = Doc(R"({"area.move": 5, "onFrame": 258, "a": 1})");
  // Protos for what arrives: pushes are read by their own route, responses by the route of the
  // request they answer.
  Json::Document server = Doc(R"({"onFrame": {"frame": {"option": "required", "type": "uInt32", "tag": 1},
      "__messages": {}, "__tags": {"1": "frame"}},
      "area.move": {"ok": {"option": "required", "type": "bool", "tag": 1}, "__messages": {}, "__tags": {"1": "ok"}}})");
  Json::Document client = Doc(R"({"area.move": {"x": {"option": "required", "type": "int32", "tag": 1},
      "__messages": {}, "__tags": {"1": "x"}}})");
  MessageProtocol protocol{dict, server, client};
  Json::Document empty = Doc("{}");

  std::optional<Message> Decode(const Bytes& bytes) { return protocol.decode(bytes, bytes.size()); }
};

TEST_F(MessageProtocolTest, EncodesRequestsAndNotifies) {
  MessageProtocol noDict{Json::Value(), Json::Value(), Json::Value()};
  // Flag 0x00 is a request with its route as text. The id 300 goes in groups of seven bits, lowest
  // first: 44 with the continuation bit is 0xAC, then 2, as 2 * 128 + 44 = 300. A length byte and
  // the route follow, and without a proto the body is JSON text.
  EXPECT_EQ(Of(noDict.encode("a", 300, empty).span()), Bytes({0x00, 0xAC, 0x02, 0x01, 'a', '{', '}'}));
  EXPECT_EQ(noDict.pendingRequests(), 1u);
  // A notify to a route with code 5, its body by the client proto.
  EXPECT_EQ(Of(protocol.encode("area.move", Doc(R"({"x":-1})")).span()), Bytes({0x03, 0x00, 0x05, 0x08, 0x01}));
  EXPECT_EQ(Of(protocol.encode("b.c", Doc(R"({"k":[1,2.5,"s"]})")).span()),
            Cat({0x02, 0x03, 'b', '.', 'c'}, Of(R"({"k":[1,2.5,"s"]})")));
  EXPECT_EQ(protocol.pendingRequests(), 0u);
}

TEST_F(MessageProtocolTest, RoutesOfMoreThan255BytesAreRefused) {
  std::string longest(255, 'r');
  PooledBuffer bytes = protocol.encode(longest, empty);
  EXPECT_EQ(bytes[1], 255);
  EXPECT_EQ(bytes.size(), 1 + 1 + 255 + 2u);
  std::string tooLong(256, 'r');
  // Even a route with a code, which would take two bytes whatever the length of the name, is
  // refused, and the refused request leaves nothing pending.
  Json::Document longDict = Doc("{\"" + tooLong + "\": 9}");
  MessageProtocol withCode(longDict, Json::Value(), Json::Value());
  EXPECT_EQ(ErrorOf([&] { withCode.encode(tooLong, 2, empty); }), "Route is too long!");
  EXPECT_EQ(withCode.pendingRequests(), 0u);
}

TEST_F(MessageProtocolTest, ResponsesAnswerTheirRequestOnce) {
  // A response carries its id but no route, so the protocol keeps the route of each pending
  // request to know which proto reads the answer.
  protocol.encode("area.move", 2, Doc(R"({"x":3})"));
  protocol.encode("player.info", 3, empty);
  EXPECT_EQ(ErrorOf([&] { protocol.encode("player.info", 3, empty); }), "Request id 3 is still waiting for its response");

  auto move = Decode({0x04, 0x02, 0x08, 0x01});  // by the server proto of the request's route
  ASSERT_TRUE(move);
  EXPECT_EQ(move->type, MessageType::MSG_RESPONSE);
  EXPECT_EQ(move->id, 2u);
  EXPECT_EQ(move->route, "area.move");
  EXPECT_EQ(Json::Write(move->data), R"({"ok":true})");

  auto info = Decode(Cat({0x04, 0x03}, Of(R"({"name":"k","lv":2.0})")));
  ASSERT_TRUE(info);
  EXPECT_EQ(Json::Write(info->data), R"({"name":"k","lv":2.0})");

  EXPECT_FALSE(Decode(Cat({0x04, 0x03}, Of("{}"))));  // answered already
  EXPECT_FALSE(Decode(Cat({0x04, 0x09}, Of("{}"))));  // never asked
  EXPECT_FALSE(Decode(Cat({0x04, 0x00}, Of("{}"))));  // no id
  EXPECT_EQ(protocol.pendingRequests(), 0u);
  protocol.encode("player.info", 3, empty);  // an answered id may be used again
}

TEST_F(MessageProtocolTest, DecodesPushesByCodeOrText) {
  // The code bytes 0x01 0x02 give 1 * 256 + 2 = 258, onFrame. In the body 0x08 is tag 1 as a
  // varint, and 0x96 0x01 gives 22 + 1 * 128 = 150.
  auto coded = Decode({0x07, 0x01, 0x02, 0x08, 0x96, 0x01});
  ASSERT_TRUE(coded);
  EXPECT_EQ(coded->type, MessageType::MSG_PUSH);
  EXPECT_EQ(coded->route, "onFrame");
  EXPECT_EQ(coded->id, 0u);
  EXPECT_EQ(Json::Write(coded->data), R"({"frame":150})");

  auto text = Decode(Cat({0x06, 0x04, 'c', 'h', 'a', 't'}, Of(R"({"t":"hi"})")));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->route, "chat");
  EXPECT_EQ(Json::Write(text->data), R"({"t":"hi"})");

  // None of these is a response or a push: 0x00 is a request, and the others shifted right by one
  // give 4, 7 and 124. They give no message instead of raising.
  for (std::uint8_t flag : {0x00, 0x08, 0x0E, 0xF9}) EXPECT_FALSE(Decode({flag, 0x02, '{', '}'})) << int(flag);
}

TEST_F(MessageProtocolTest, BadMessagesRaise) {
  // The low seven bits of 0x82 below are 2, the id of this request, so a reader that ignored the
  // continuation bit would find a match instead of raising.
  protocol.encode("player.info", 2, empty);
  const std::pair<Bytes, const char*> cases[] = {
      {{0x07, 0x00, 0x09, '{', '}'}, "Push of unknown route code 9"},
      {{0x07, 0x01}, "Message ends inside its route code"},
      {{0x06, 0x05, 'c', 'h'}, "Message ends inside its route"},
      {{0x04, 0x82}, "Message ends inside its id"},
      {{0x06, 0x01, 'c', '[', ']'}, "message body of c: expected a JSON object"},
      {{0x06, 0x01, 'c', '{'}, "message body of c: malformed JSON at offset 1: Missing a name for object member."},
      {{0x07, 0x01, 0x02, 0x08}, "Protobuf body of onFrame: the body ends inside a varint"},
      {{}, "Message is empty"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf([&] { Decode(c.first); }), c.second);

  // Reads stop at the message's length, not at the end of its (pooled, longer) array.
  Bytes padded = {0x06, 0x03, 'a', 'b', 0, 0, 0, 0};
  // The route length is 3 but only a and b lie inside the four bytes; the zero after them must not
  // be taken as the third letter.
  EXPECT_EQ(ErrorOf([&] { protocol.decode(padded, 4); }), "Message ends inside its route");
  EXPECT_EQ(ErrorOf([&] { protocol.decode(padded, 9); }), "Message length 9 is past its 8-byte array");
}

TEST_F(MessageProtocolTest, RefusedMessagesAreNotSent) {
  // The client proto requires x. A refused request must leave no pending entry, or id 4 would stay
  // taken with no response to free it.
  EXPECT_EQ(ErrorOf([&] { protocol.encode("area.move", 4, empty); }),
            "Protobuf refused the message of route area.move: a required field is missing");
  EXPECT_EQ(protocol.pendingRequests(), 0u);
  EXPECT_EQ(ErrorOf([&] { protocol.encode("x", Doc("[1]")); }), "The message of route x is not a JSON object");
  // A code is written in two bytes, so 65536 is refused when the protocol is built, before a
  // message can use it.
  EXPECT_EQ(ErrorOf([] { MessageProtocol(Doc(R"({"r": 65536})"), Json::Value(), Json::Value()); }),
            "Route code of \"r\" is not an integer from 0 to 65535: 65536");
}

}  // namespace
