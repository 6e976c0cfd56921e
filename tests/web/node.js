// The page's script (platform/web/page.js) hands the program's texts over as UTF-8 through
// calsigno.decode and calsigno.encode, which are the browser's TextDecoder and TextEncoder; Node.js
// has them too. The rest of that script needs a document, which the tests run here never reach.
var calsigno = {
    decode: (bytes) => new TextDecoder().decode(bytes),
    encode: (text) => new TextEncoder().encode(text),
};
