// Full text synchronisation: each change sends the whole document, which is
// checked again with the game it belongs to. Positions are UTF-16 code
// units, the protocol's default, and the initialize answer says so.
#include "lsp/language_server.h"

#include <functional>
#include <optional>

#include "core/json_writer.h"
#include "lsp/completion.h"
#include "lsp/definition.h"
#include "lsp/diagnostics.h"
#include "lsp/file_uri.h"
#include "lsp/hover.h"
#include "lsp/text_positions.h"

namespace lsp {
namespace {

using core::JsonValue;
using core::JsonWriter;

// JSON-RPC's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;

// The id goes back in the type it came in, since the editor matches replies by it. A number is cut
// to an integer, and an id of any other kind is written as null.
void writeId(JsonWriter& json, const JsonValue& id) {
  if (id.isNumber())
    json.value(static_cast<long long>(id.number()));
  else if (id.isString())
    json.value(id.string());
  else
    json.null();
}

void writeRange(JsonWriter& json, int line, int endColumn) {
  json.beginObject();
  json.key("start");
  json.beginObject();
  json.key("line");
  json.value(line);
  json.key("character");
  json.value(0);
  json.endObject();
  json.key("end");
  json.beginObject();
  json.key("line");
  json.value(line);
  json.key("character");
  json.value(endColumn);
  json.endObject();
  json.endObject();
}

// A reply to the request `id`: its `member` ("result" or "error") written
// by `writeMember`.
std::string reply(const JsonValue& id, std::string_view member, const std::function<void(JsonWriter&)>& writeMember) {
  JsonWriter json;
  json.beginObject();
  json.key("jsonrpc");
  json.value("2.0");
  json.key("id");
  writeId(json, id);
  json.key(member);
  // The key is already written, so writeMember must add exactly one complete value, if only null.
  writeMember(json);
  json.endObject();
  return json.text();
}

std::string answer(const JsonValue& id, const std::function<void(JsonWriter&)>& writeResult) {
  return reply(id, "result", writeResult);
}

std::string refusal(const JsonValue& id, int code, std::string_view message) {
  return reply(id, "error", [&](JsonWriter& json) {
    json.beginObject();
    json.key("code");
    json.value(code);
    json.key("message");
    json.value(message);
    json.endObject();
  });
}

void writeCapabilities(JsonWriter& json) {
  json.beginObject();
  json.key("capabilities");
  json.beginObject();
  json.key("positionEncoding");
  json.value("utf-16");
  json.key("textDocumentSync");
  json.beginObject();
  json.key("openClose");
  json.value(true);
  json.key("change");
  json.value(1);  // the whole text at each change
  json.endObject();
  json.key("completionProvider");
  json.beginObject();
  json.key("triggerCharacters");
  json.beginArray();
  // The full-width sign that begins commands such as ＃ラベル; typing it makes the editor ask for
  // completions by itself.
  json.value("＃");
  json.endArray();
  json.endObject();
  json.key("hoverProvider");
  json.value(true);
  json.key("definitionProvider");
  json.value(true);
  json.endObject();
  json.key("serverInfo");
  json.beginObject();
  json.key("name");
  json.value("monogatari");
  json.endObject();
  json.endObject();
}

void writeCompletion(JsonWriter& json, const std::vector<CompletionItem>& items) {
  json.beginArray();
  for (const CompletionItem& item : items) {
    json.beginObject();
    json.key("label");
    json.value(item.label);
    json.key("kind");
    // The enumerator's number goes out as it is, so the kinds must keep the protocol's values.
    json.value(static_cast<int>(item.kind));
    json.key("detail");
    json.value(item.detail);
    json.endObject();
  }
  json.endArray();
}

void writeHover(JsonWriter& json, const std::optional<Hover>& hover, int line) {
  if (!hover) {
    json.null();
    return;
  }
  json.beginObject();
  json.key("contents");
  json.beginObject();
  json.key("kind");
  json.value("markdown");
  json.key("value");
  json.value(hover->markdown);
  json.endObject();
  json.key("range");
  writeRange(json, line, hover->endColumn);
  json.endObject();
}

void writeLocation(JsonWriter& json, const std::optional<Location>& location) {
  if (!location) {
    json.null();
    return;
  }
  json.beginObject();
  json.key("uri");
  json.value(uriOfPath(location->path));
  json.key("range");
  writeRange(json, location->line, location->endColumn);
  json.endObject();
}

int lineOf(const JsonValue& params) { return static_cast<int>(params["position"]["line"].number(-1)); }

}  // namespace

// Sorts a message by two members: a method with an id is a request and gets exactly one answer, a
// method without an id is a notification and may bring diagnostics, and an id without a method is
// dropped. An id of null counts as none.
std::vector<std::string> LanguageServer::receive(std::string_view body) {
  const std::optional<JsonValue> message = core::parseJson(body);
  // Without a readable message there is no id to return, so the refusal carries null. An array,
  // and so a batch, ends here too.
  if (!message || !message->isObject()) return {refusal(JsonValue(), kParseError, "the message is not JSON")};
  const JsonValue& method = (*message)["method"];
  const JsonValue& id = (*message)["id"];
  if (!method.isString()) {
    // An answer to a request of ours; the server sends none.
    if (!id.isNull()) return {};
    return {refusal(id, kInvalidRequest, "a message without a method")};
  }
  if (!id.isNull()) return request(id, method.string(), (*message)["params"]);
  std::vector<std::string> out;
  notification(method.string(), (*message)["params"], out);
  return out;
}

std::vector<std::string> LanguageServer::request(const JsonValue& id, std::string_view method,
                                                 const JsonValue& params) {
  if (method == "initialize") return {answer(id, writeCapabilities)};
  if (method == "shutdown") {
    // Only noted here: the server goes on until exit, and exitStatus then reads this flag.
    shutdownRequested_ = true;
    return {answer(id, [](JsonWriter& json) { json.null(); })};
  }
  // Null when the document is not open; the branches below then answer with an empty list or null,
  // not with an error.
  const Document* document = documentOf(params);
  if (method == "textDocument/completion") {
    const std::vector<CompletionItem> items =
        document ? complete(documents_, *document) : std::vector<CompletionItem>();
    // Capturing by reference works because reply calls the writer before it returns.
    return {answer(id, [&items](JsonWriter& json) { writeCompletion(json, items); })};
  }
  const int line = lineOf(params);
  if (method == "textDocument/hover") {
    std::optional<Hover> hover;
    if (document && line >= 0) {
      const std::vector<std::string_view> lines = splitLines(document->text);
      // The editor's line may lie past the text: with 7 lines the last valid index is 6, and 7
      // leaves hover empty, which is written as null.
      if (static_cast<std::size_t>(line) < lines.size()) hover = hoverOf(lines[static_cast<std::size_t>(line)]);
    }
    return {answer(id, [&hover, line](JsonWriter& json) { writeHover(json, hover, line); })};
  }
  if (method == "textDocument/definition") {
    const std::optional<Location> location =
        document ? definitionAt(documents_, *document, line) : std::optional<Location>();
    return {answer(id, [&location](JsonWriter& json) { writeLocation(json, location); })};
  }
  // A request needs an answer even when its method is unknown, whereas notification passes over
  // unknown methods in silence.
  return {refusal(id, kMethodNotFound, "no such method: " + std::string(method))};
}

void LanguageServer::notification(std::string_view method, const JsonValue& params, std::vector<std::string>& out) {
  const JsonValue& textDocument = params["textDocument"];
  const std::string& uri = textDocument["uri"].string();
  if (method == "exit") {
    exitRequested_ = true;
  } else if (method == "textDocument/didOpen") {
    const std::optional<std::filesystem::path> path = pathOfUri(uri);
    // Nothing is stored for a URI that gives no path, so later changes to it and requests on it
    // find no document.
    if (!path) return;
    Document& document = documents_[uri];
    // The path is normalised because scenarioText finds open documents by comparing paths. The
    // text is stored before diagnosticsOf runs, as diagnose is given the whole store.
    document = {uri, path->lexically_normal(), textDocument["text"].string()};
    out.push_back(diagnosticsOf(document));
  } else if (method == "textDocument/didChange") {
    const auto open = documents_.find(uri);
    const JsonValue::Array& changes = params["contentChanges"].array();
    // A change never opens a document, and the list must be known to hold something before back()
    // is called on it.
    if (open == documents_.end() || changes.empty()) return;
    open->second.text = changes.back()["text"].string();
    out.push_back(diagnosticsOf(open->second));
  } else if (method == "textDocument/didClose") {
    if (documents_.erase(uri) == 0) return;
    // The marks go with the document.
    out.push_back(diagnosticsOf(Document{uri, {}, {}}));
  }
}

// The pointer leads into documents_, so it must not be kept past a notification that closes the
// document.
const Document* LanguageServer::documentOf(const JsonValue& params) const {
  const auto open = documents_.find(params["textDocument"]["uri"].string());
  return open == documents_.end() ? nullptr : &open->second;
}

// An empty path, as didClose passes, skips diagnose and publishes an empty list. The editor
// replaces its earlier marks with each new list, so the array is written even when it has no
// entries.
std::string LanguageServer::diagnosticsOf(const Document& document) const {
  const std::vector<Diagnostic> diagnostics =
      document.path.empty() ? std::vector<Diagnostic>() : diagnose(documents_, document);
  JsonWriter json;
  json.beginObject();
  json.key("jsonrpc");
  json.value("2.0");
  json.key("method");
  json.value("textDocument/publishDiagnostics");
  json.key("params");
  json.beginObject();
  json.key("uri");
  json.value(document.uri);
  json.key("diagnostics");
  json.beginArray();
  for (const Diagnostic& diagnostic : diagnostics) {
    json.beginObject();
    json.key("range");
    writeRange(json, diagnostic.line, diagnostic.endColumn);
    json.key("severity");
    json.value(static_cast<int>(diagnostic.severity));
    json.key("source");
    json.value("monogatari check");
    json.key("message");
    json.value(diagnostic.message);
    json.endObject();
  }
  json.endArray();
  json.endObject();
  json.endObject();
  return json.text();
}

}  // namespace lsp
