// The link between the page and the program: two ends, one on each side,
// each sending named messages to the other (send(name, data, transfer))
// and taking those sent to it (on(name, handler)). The program runs in a
// worker of the page where the browser can hand it the canvas, and the
// link is then the worker's messages; where it runs on the page's own
// thread, both ends are in that thread and a message is a call. A message
// that comes before its handler is kept for it; one sent before its end is
// joined to the other waits for the join. Both the page's scripts and the
// program's carry this file.
var PDLink = (function () {
  'use strict';
  function End() {
    this.post = null;      // hands a message to the other end, once joined
    this.unsent = [];
    this.handlers = {};
    this.early = {};       // messages by name that came before their handler
  }
  End.prototype = {
    send: function (name, data, transfer) {
      var m = { to: name, data: data };
      if (this.post === null) this.unsent.push([m, transfer || []]);
      else this.post(m, transfer || []);
    },
    on: function (name, handler) {
      this.handlers[name] = handler;
      var early = this.early[name] || [];
      delete this.early[name];
      for (var i = 0; i < early.length; ++i) handler(early[i]);
    },
    take: function (m) {
      var handler = this.handlers[m.to];
      if (handler) handler(m.data);
      else (this.early[m.to] = this.early[m.to] || []).push(m.data);
    },
    joinTo: function (post) {
      this.post = post;
      var unsent = this.unsent;
      this.unsent = [];
      for (var i = 0; i < unsent.length; ++i) post(unsent[i][0], unsent[i][1]);
    },
    // Joined to nothing again: what is sent waits for the next join.
    part: function () { this.post = null; }
  };

  return {
    end: function () { return new End(); },
    // Two ends in one thread.
    joinInThread: function (a, b) {
      a.joinTo(function (m) { b.take(m); });
      b.joinTo(function (m) { a.take(m); });
    },
    // An end to the other side of a worker: the page's end to its worker
    // (target the Worker), or the worker's own end (target its global scope).
    joinAcross: function (end, target) {
      target.onmessage = function (e) { end.take(e.data); };
      end.joinTo(function (m, transfer) { target.postMessage(m, transfer); });
    },
    // The two sides' clocks start at different moments: a time crosses the
    // link as milliseconds of the shared time origin, and is read on the
    // other side on that side's own clock (performance.now()).
    shared: function (ms) { return performance.timeOrigin + ms; },
    local: function (sharedMs) { return sharedMs - performance.timeOrigin; }
  };
})();
