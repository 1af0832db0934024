// Sound in a web page: a browser lets a page's audio run only once the player has touched it
// (a tap, a click or a key; a touch's start does not count). SDL opens its audio at once, so
// its audio context waits, suspended, until the first such input resumes it.
(function () {
    const resume = () => {
        const context = Module.SDL2 && Module.SDL2.audioContext;
        if (context && context.state === 'suspended') context.resume();
    };
    for (const event of ['touchend', 'pointerup', 'mousedown', 'keydown'])
        document.addEventListener(event, resume, { capture: true, passive: true });
})();
