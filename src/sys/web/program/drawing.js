// The picture's painter: the 320 x 200 colour indices and the 256 colours
// of the emulated card as the program hands them over, painted on a canvas
// of the picture's own 320 x 200 pixels at most once a displayed frame, and
// only when something changed. The page's style scales the canvas to the
// screen's 4:3 box with crisp edges.
//
// It paints where the program runs: in the page's worker, which the page
// hands the canvas (so a colour cycle costs the page's own thread nothing,
// not even a message), or on the page's own thread where the browser cannot
// run the program in a worker.
//
// Two ways to paint:
// - WebGL2: the indices and the colours are two textures and the graphics
//   card looks each pixel's colour up, so a colour cycle costs one upload
//   of 256 colours and one draw. Taken where a graphics card draws the
//   browser's WebGL2 (drawn by the processor it costs far more than the 2D
//   canvas), or wherever the page's setting ?drawing=webgl2 asks for it.
// - The 2D canvas (no WebGL2, a lost context, or ?drawing=canvas): each
//   pixel's colour looked up here, but only for the pixels that changed:
//   the rows the program changed, and the pixels of each colour that
//   changed, found through an index of which pixels use which colour; only
//   the rectangles around them are put on the canvas.
var PDDrawing = (function () {
  'use strict';
  var width = 320, height = 200, pixelCount = width * height;
  var black = 0xFF000000;
  // More changed colours than this and every pixel is converted anew: the
  // index would find most of them anyway.
  var mostColours = 64;

  // The 2D canvas, painted through an index of the pixels of each colour.
  function canvasDrawer(canvas, picture) {
    var context = canvas.getContext('2d', { alpha: false });
    if (!context) return null;
    canvas.width = width;
    canvas.height = height;
    var image = context.createImageData(width, height);
    var rgba = new Uint32Array(image.data.buffer);
    // The pixels sorted by colour (those of colour c are order[start[c]]
    // to order[start[c + 1] - 1]) and the box around each colour's pixels
    // (left, top, right, bottom; right and bottom past the last).
    var order = new Uint16Array(pixelCount);
    var start = new Int32Array(257);
    var boxes = new Int16Array(256 * 4);
    var indexed = false;  // the index describes the indices as they are

    function makeIndex() {
      var ix = picture.indices, counts = new Int32Array(257);
      for (var i = 0; i < pixelCount; ++i) ++counts[ix[i] + 1];
      for (var c = 0; c < 256; ++c) {
        counts[c + 1] += counts[c];
        boxes[4 * c] = width; boxes[4 * c + 1] = height; boxes[4 * c + 2] = 0; boxes[4 * c + 3] = 0;
      }
      start.set(counts);
      for (var y = 0, p = 0; y < height; ++y) {
        for (var x = 0; x < width; ++x, ++p) {
          var colour = ix[p], b = 4 * colour;
          order[counts[colour]++] = p;
          if (x < boxes[b]) boxes[b] = x;
          if (y < boxes[b + 1]) boxes[b + 1] = y;
          if (x >= boxes[b + 2]) boxes[b + 2] = x + 1;
          if (y >= boxes[b + 3]) boxes[b + 3] = y + 1;
        }
      }
      indexed = true;
    }

    // Puts the rectangles on the canvas: each on its own when together
    // they cover much less than the one box around them all.
    function put(rects) {
      if (rects.length === 0) return;
      var l = width, t = height, r = 0, b = 0, area = 0;
      for (var i = 0; i < rects.length; ++i) {
        var q = rects[i];
        l = Math.min(l, q[0]); t = Math.min(t, q[1]); r = Math.max(r, q[2]); b = Math.max(b, q[3]);
        area += (q[2] - q[0]) * (q[3] - q[1]);
      }
      if (2 * area >= (r - l) * (b - t)) rects = [[l, t, r, b]];
      for (var k = 0; k < rects.length; ++k) {
        var z = rects[k];
        context.putImageData(image, 0, 0, z[0], z[1], z[2] - z[0], z[3] - z[1]);
      }
    }

    return {
      kind: 'canvas',
      context: context,
      // Rows from to to changed, and the colours listed (all: everything).
      draw: function (from, to, colours, all) {
        var ix = picture.indices, table = picture.colours, i, end;
        if (all || colours.length > mostColours) {
          for (i = 0; i < pixelCount; ++i) rgba[i] = table[ix[i]];
          indexed = false;
          put([[0, 0, width, height]]);
          return;
        }
        var rects = [];
        if (from < to) {
          for (i = from * width, end = to * width; i < end; ++i) rgba[i] = table[ix[i]];
          indexed = false;
          rects.push([0, from, width, to]);
        }
        if (colours.length > 0) {
          if (!indexed) makeIndex();
          for (var n = 0; n < colours.length; ++n) {
            var c = colours[n], colour = table[c], b = 4 * c;
            if (start[c] === start[c + 1]) continue;  // no pixel has it
            for (i = start[c], end = start[c + 1]; i < end; ++i) rgba[order[i]] = colour;
            rects.push([boxes[b], boxes[b + 1], boxes[b + 2], boxes[b + 3]]);
          }
        }
        put(rects);
      }
    };
  }

  // Whether WebGL2 here is drawn by a graphics card: drawn by the
  // processor (the browser's software renderers, by name, where the browser
  // says which renderer it has) it costs the machine many times what the 2D
  // canvas does. Asked of a canvas of its own, since a canvas that once gave
  // a WebGL context gives no 2D one.
  var softwareRenderer = /SwiftShader|llvmpipe|softpipe|Software/i;
  function graphicsCard() {
    var gl = new OffscreenCanvas(1, 1).getContext('webgl2', { failIfMajorPerformanceCaveat: true });
    if (!gl) return false;
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || '');
    var lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return !softwareRenderer.test(name);
  }

  // WebGL2: each pixel's colour looked up by the graphics card. Null where
  // there is none (unless WebGL2 was asked for anyway).
  function glDrawer(canvas, picture, forced, onLost) {
    if (!forced && !graphicsCard()) return null;
    var gl = canvas.getContext('webgl2', { alpha: false, antialias: false, depth: false, stencil: false,
                                           preserveDrawingBuffer: false, powerPreference: 'low-power' });
    if (!gl) return null;
    canvas.width = width;
    canvas.height = height;
    function shader(type, source) {
      var s = gl.createShader(type);
      gl.shaderSource(s, source);
      gl.compileShader(s);
      return s;
    }
    var program = gl.createProgram();
    gl.attachShader(program, shader(gl.VERTEX_SHADER,
      '#version 300 es\n' +
      'void main() { vec2 p = vec2(gl_VertexID & 1, gl_VertexID >> 1); gl_Position = vec4(p * 4.0 - 1.0, 0.0, 1.0); }'));
    gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
      '#version 300 es\n' +
      'precision highp float;\n' +
      'uniform highp usampler2D picture;\n' +
      'uniform sampler2D palette;\n' +
      'out vec4 colour;\n' +
      'void main() {\n' +
      '  ivec2 source = ivec2(int(gl_FragCoord.x), ' + (height - 1) + ' - int(gl_FragCoord.y));\n' +
      '  uint index = texelFetch(picture, source, 0).r;\n' +
      '  colour = texelFetch(palette, ivec2(int(index), 0), 0);\n' +
      '}'));
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return null;
    gl.useProgram(program);
    gl.uniform1i(gl.getUniformLocation(program, 'picture'), 0);
    gl.uniform1i(gl.getUniformLocation(program, 'palette'), 1);
    function texture(unit, inner, w, h) {
      gl.activeTexture(gl.TEXTURE0 + unit);
      gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      gl.texStorage2D(gl.TEXTURE_2D, 1, inner, w, h);
    }
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    texture(0, gl.R8UI, width, height);
    texture(1, gl.RGBA8, 256, 1);
    gl.viewport(0, 0, width, height);
    var paletteBytes = new Uint8Array(picture.colours.buffer);
    var lost = false;
    canvas.addEventListener('webglcontextlost', function (e) {
      e.preventDefault();
      lost = true;
      onLost();
    });
    return {
      kind: 'webgl2',
      gl: gl,
      draw: function (from, to, colours, all) {
        if (lost) return;
        if (all) { from = 0; to = height; }
        if (from < to) {
          gl.activeTexture(gl.TEXTURE0);
          gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, from, width, to - from, gl.RED_INTEGER, gl.UNSIGNED_BYTE,
                           picture.indices.subarray(from * width, to * width));
        }
        if (all || colours.length > 0) {
          gl.activeTexture(gl.TEXTURE1);
          gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, 256, 1, gl.RGBA, gl.UNSIGNED_BYTE, paletteBytes);
        }
        // The drawing buffer is not kept between frames: every paint draws it all.
        gl.drawArrays(gl.TRIANGLES, 0, 3);
      }
    };
  }

  // A painter: the picture as the program last handed it, what changed
  // since the last paint, and the drawer it paints with. nextFrame(f) calls
  // f at the next displayed frame; tell(message) answers the page.
  function Painter(nextFrame, tell) {
    this.nextFrame = nextFrame;
    this.tell = tell;
    this.picture = { indices: new Uint8Array(pixelCount), colours: new Uint32Array(256).fill(black) };
    this.drawer = null;
    this.from = height;
    this.to = 0;
    this.changed = new Uint8Array(256);  // colours changed since the last paint
    this.changedList = [];
    this.all = true;
    this.waiting = false;
    this.paints = 0;
    this.settles = [];  // answers due after the next paint
    this.paintNow = this.paint.bind(this);  // handed to nextFrame at each paint
  }
  Painter.prototype = {
    // A canvas to paint on: 'webgl2' (a graphics card's), 'webgl2-forced'
    // (any WebGL2) or 'canvas'; WebGL2 falls back to the 2D canvas.
    use: function (canvas, kind) {
      var self = this;
      this.drawer = null;
      if (kind !== 'canvas') {
        this.drawer = glDrawer(canvas, this.picture, kind === 'webgl2-forced', function () {
          self.drawer = null;
          self.tell({ lost: true });
        });
      }
      if (this.drawer === null) this.drawer = canvasDrawer(canvas, this.picture);
      this.tell({ drawing: this.drawer ? this.drawer.kind : 'none' });
      this.all = true;
      this.soon();
    },
    // The program's news: rows first on (rows: their indices), the 256
    // colours (colours), or a cleared picture (clear).
    take: function (m) {
      var p = this.picture;
      if (m.clear) {
        p.indices.fill(0);
        p.colours.fill(black);
        this.all = true;
      }
      if (m.rows) {
        p.indices.set(m.rows, m.first * width);
        this.from = Math.min(this.from, m.first);
        this.to = Math.max(this.to, m.first + m.rows.length / width);
      }
      if (m.colours) {
        for (var c = 0; c < 256; ++c) {
          if (m.colours[c] === p.colours[c]) continue;
          p.colours[c] = m.colours[c];
          if (!this.changed[c]) {
            this.changed[c] = 1;
            this.changedList.push(c);
          }
        }
      }
      if (m.settled !== undefined) this.settles.push(m.settled);
      this.soon();
    },
    soon: function () {
      if (this.waiting) return;
      this.waiting = true;
      this.nextFrame(this.paintNow);
    },
    paint: function () {
      this.waiting = false;
      var any = this.all || this.from < this.to || this.changedList.length > 0;
      if (any && this.drawer) {
        this.drawer.draw(this.from, this.to, this.changedList, this.all);
        ++this.paints;
      }
      this.from = height;
      this.to = 0;
      for (var i = 0; i < this.changedList.length; ++i) this.changed[this.changedList[i]] = 0;
      this.changedList = [];
      if (this.drawer) this.all = false;
      while (this.settles.length > 0) this.tell({ settled: this.settles.shift(), paints: this.paints });
    }
  };

  return { Painter: Painter, width: width, height: height };
})();
