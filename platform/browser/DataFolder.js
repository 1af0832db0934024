// The game's private data folder in a web page: Emscripten's in-memory files under
// Module.pushballDataFolder (default "/pushball"), kept in the browser's IndexedDB. Before the
// program starts, the folder is filled from IndexedDB; after every change to it (the preference
// store's commits, "Levels.xml", "Save.xml", the account file), the folder is written back as
// soon as the frame that changed it is over, in one IndexedDB transaction, so a reload or a
// closed tab finds every save that completed.
//
// Module.pushballData tells how far that is: `pending` while a change is not yet in IndexedDB,
// `saves` counts the writes back, `failures` those that failed (each logged).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    const folder = Module.pushballDataFolder || '/pushball';
    const state = (Module.pushballData = { pending: false, saves: 0, failures: 0 });
    let saving = false;
    let again = false;

    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('pushball-data-folder');
    FS.syncfs(true, error => {
        if (error) err('The saved data could not be read from the browser: ' + error);
        removeRunDependency('pushball-data-folder');
    });

    const save = () => {
        if (saving) {
            again = true;
            return;
        }
        saving = true;
        again = false;
        FS.syncfs(false, error => {
            saving = false;
            if (error) {
                state.failures++;
                err('The saved data could not be written to the browser: ' + error);
            } else {
                state.saves++;
            }
            if (again) save();
            else state.pending = false;
        });
    };
    const changed = () => {
        if (state.pending) return;
        state.pending = true;
        setTimeout(save, 0);  // after the frame that is running now
    };

    // Every change to a file goes through one of these; the ones inside the folder start a save.
    const inFolder = path => typeof path === 'string' && (path === folder || path.startsWith(folder + '/'));
    const watch = (name, pathsOf) => {
        const original = FS[name];
        FS[name] = function () {
            const result = original.apply(this, arguments);
            if (pathsOf.apply(null, arguments).some(inFolder)) changed();
            return result;
        };
    };
    const pathOfStream = stream => [stream && stream.path];
    watch('write', pathOfStream);
    watch('ftruncate', fd => [FS.getStream(fd) && FS.getStream(fd).path]);
    watch('truncate', path => [typeof path === 'string' ? path : path && path.path]);
    watch('rename', (from, to) => [from, to]);
    watch('unlink', path => [path]);
    watch('rmdir', path => [path]);
    watch('mkdir', path => [path]);
});
