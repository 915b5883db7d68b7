// Starts "monogatari lsp" for the scenarios of the open folder. Scenarios are
// Shift_JIS on disk: the editor decodes them (files.encoding is set for the
// language) and the server is sent UTF-8, as the protocol has it.
const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');

let client;

function activate(context) {
  const program = vscode.workspace.getConfiguration('monogatari').get('program') || 'monogatari';
  const server = { command: program, args: ['lsp'] };
  client = new LanguageClient('monogatari', 'monogatari scenarios', server, {
    documentSelector: [{ scheme: 'file', language: 'monogatari' }],
  });
  context.subscriptions.push(client);
  return client.start();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
