; Stand-in KERNAL: what the displayers need of the C64's KERNAL, for running them without Commodore's ROMs.
; The reset leaves the VIC, the CIAs and the memory as the real KERNAL leaves them at READY, then calls the
; program at the address in the first two bytes of this ROM (the runner writes it there) and idles with the
; interrupts on when the program returns. The interrupt goes through $0314 to $EA31, which scans the keyboard
; into the keyboard buffer; $EA81 restores the registers; CHROUT clears the screen for 147 and ignores every other
; character; GETIN takes the next key from the buffer. There is no BASIC, and the character ROM is empty, so text
; shows as nothing.

ScreenRam   = $0400
ColourRam   = $D800
KeyBuffer   = $0277
KeyCount    = $C6           ; keys in the buffer
LastKey     = $C5           ; matrix position of the key down at the last scan, 64 for none
CursorColour = $0286
BufferSize  = 10
NoKey       = 64

.segment "START"
StartAddress:
        .word   $0000                   ; where the program starts (SYS), written by the runner

.segment "CODE"
reset:  sei
        cld
        ldx     #$FF
        txs
        lda     #$37                    ; processor port: BASIC, KERNAL and I/O in (the value before the
        sta     $01                     ; direction, or the KERNAL itself is switched out)
        lda     #$2F
        sta     $00

        lda     #0                      ; zero page and pages 2 and 3 cleared
        ldx     #2
:       sta     $00,x
        inx
        bne     :-
:       sta     $0200,x
        sta     $0300,x
        inx
        bne     :-

        ldx     #vectorsEnd - vectors - 1
:       lda     vectors,x               ; $0314..$0319: IRQ, BRK, NMI
        sta     $0314,x
        dex
        bpl     :-
        lda     #$08                    ; BASIC from $0801, memory top $A000, screen at $0400
        sta     $2C
        sta     $0282
        lda     #$01
        sta     $2B
        lda     #$A0
        sta     $38
        sta     $0284
        lda     #$04
        sta     $0288
        lda     #$0E
        sta     CursorColour
        lda     #BufferSize
        sta     $0289
        lda     #NoKey
        sta     LastKey

        ; the CIAs: every interrupt off, timers stopped, keyboard port A out / port B in, VIC bank 0, SID quiet
        lda     #$7F
        sta     $DC0D
        sta     $DD0D
        sta     $DC00
        lda     #$08
        sta     $DC0E
        sta     $DD0E
        sta     $DC0F
        sta     $DD0F
        ldx     #0
        stx     $DC03
        stx     $DD03
        stx     $D418
        dex
        stx     $DC02
        lda     #$07
        sta     $DD00
        lda     #$3F
        sta     $DD02

        ldx     #vicEnd - vic - 1
:       lda     vic,x
        sta     $D000,x
        dex
        bpl     :-

        lda     #147
        jsr     chrout

        ; CIA 1 timer A: the 60 Hz interrupt of the PAL KERNAL ($4025 cycles), continuous
        lda     #$25
        sta     $DC04
        lda     #$40
        sta     $DC05
        lda     #$81
        sta     $DC0D
        lda     #$11
        sta     $DC0E

        cli
        jsr     run
idle:   jmp     idle                    ; READY: the program has returned
run:    jmp     (StartAddress)

vectors:
        .word   $EA31, $FE66, $FE47
vectorsEnd:

; $D000..$D02D as the KERNAL sets them: sprites off at 0, text mode, 25 rows, 40 columns, character set $1000,
; light blue border on blue, sprite colours 1..7.
vic:    .byte   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        .byte   $00, $1B, $00, $00, $00, $00, $08, $00, $14, $0F, $00, $00, $00, $00, $00, $00
        .byte   $0E, $06, $01, $02, $03, $04, $00, $01, $02, $03, $04, $05, $06, $07
vicEnd:

; CHROUT: 147 fills the screen with spaces and the colour RAM with the cursor colour; A, X and Y are kept.
chrout: cmp     #147
        bne     printed
        pha
        txa
        pha
        ldx     #0
:       lda     #$20
        sta     ScreenRam,x
        sta     ScreenRam + $100,x
        sta     ScreenRam + $200,x
        sta     ScreenRam + $2E8,x
        lda     CursorColour
        sta     ColourRam,x
        sta     ColourRam + $100,x
        sta     ColourRam + $200,x
        sta     ColourRam + $2E8,x
        inx
        bne     :-
        pla
        tax
        pla
printed:
        clc
        rts

; GETIN: the first key of the buffer, or A = 0 when it is empty (Z set).
getin:  lda     KeyCount
        beq     :++
        sei
        ldy     KeyBuffer
        ldx     #0
:       lda     KeyBuffer + 1,x
        sta     KeyBuffer,x
        inx
        cpx     KeyCount
        bne     :-
        dec     KeyCount
        tya
        cli
:       clc
        rts

; Keyboard scan: the first key down that is not a shift key goes into the buffer once, when it goes down.
scan:   lda     #0
        sta     $DC00
        lda     $DC01
        cmp     #$FF
        beq     none
        ldx     #0                      ; X = matrix position: column (port A bit) * 8 + row (port B bit)
        lda     #$FE
column: sta     $DC00
        ldy     $DC01
        sec
        rol
        pha
        tya
        ldy     #8
row:    lsr
        bcs     up
        pha
        lda     keys,x
        bne     found
        pla
up:     inx
        dey
        bne     row
        pla
        cpx     #64
        bne     column
none:   lda     #NoKey
        sta     LastKey
        bne     done                    ; always
found:  pla
        pla
        cpx     LastKey
        beq     done                    ; still the same key: no repeat
        stx     LastKey
        ldy     KeyCount
        cpy     #BufferSize
        bcs     done
        lda     keys,x
        sta     KeyBuffer,y
        inc     KeyCount
done:   lda     #$7F
        sta     $DC00
        rts

; The PETSCII code of each matrix position (0 for the shift keys, CTRL and C=).
keys:   .byte   $14, $0D, $1D, $88, $85, $86, $87, $11
        .byte   "3", "W", "A", "4", "Z", "S", "E", $00
        .byte   "5", "R", "D", "6", "C", "F", "T", "X"
        .byte   "7", "Y", "G", "8", "B", "H", "U", "V"
        .byte   "9", "I", "J", "0", "M", "K", "O", "N"
        .byte   "+", "P", "L", "-", ".", ":", "@", ","
        .byte   $5C, "*", ";", $13, $00, "=", $5E, "/"
        .byte   "1", $5F, $00, "2", " ", $00, "Q", $03

.segment "IRQSCAN"
        jsr     scan                    ; $EA31: the KERNAL's interrupt handler
        jmp     irqDone

.segment "IRQDONE"
irqDone:
        lda     $DC0D                   ; $EA7E: acknowledge CIA 1
        pla                             ; $EA81: restore Y, X, A and return
        tay
        pla
        tax
        pla
        rti

.segment "NMI"
nmi:    jmp     ($0318)                 ; $FE43
        .res    1
        rti                             ; $FE47: the NMI vector's default

.segment "WARM"
        cli                             ; $FE66 (BRK): back to the idle loop
        jmp     idle

.segment "IRQ"
irq:    pha                             ; $FF48
        txa
        pha
        tya
        pha
        tsx
        lda     $0104,x
        and     #$10
        beq     :+
        jmp     ($0316)
:       jmp     ($0314)

.segment "CHROUTJ"
        jmp     chrout

.segment "GETINJ"
        jmp     getin

.segment "VECTORS"
        .word   nmi, reset, irq
